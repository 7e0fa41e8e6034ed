#include "ConvertedCopy.h"

#include "ConversionEnvironment.h"
#include "office/Application.h"
#include "office/OfficeError.h"

#include <QDebug>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The custom property of a copy that names the document it was made from
// (its file name: a copy lies beside its document).
const QString copySourceProperty = u"GlyphkeepCopyOf"_s;

// Where a name's extension starts: its last "." (none when it has none or
// its only "." comes first).
qsizetype extensionDot(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? dot : -1;
}

QString baseName(const QString &name)
{
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

// The extension in brackets that tells a copy from the copies of documents
// of the same base name: "(odt)" for report.odt, "()" for notes.
QString bracketedExtension(const QString &name)
{
    const qsizetype dot = extensionDot(name);
    return u'(' + (dot < 0 ? QString() : name.mid(dot + 1)) + u')';
}

// Which document the file at `copyName` was made from: read from the open
// document of that name, else from the file opened for the purpose (and
// closed again); "" for a file without the record.
QString madeFrom(office::Application &application, const office::Document &source, const QString &copyName)
{
    for (const auto &open : application.Documents())
        if (open.get() != &source && open->FullName() == copyName)
            return open->CustomProperty(copySourceProperty);
    const auto file = application.OpenToRead(copyName);
    if (!file || file.get() == &source)
        return {};
    const QString name = file->CustomProperty(copySourceProperty);
    file->Close();
    return name;
}

// Whether the run may write its copy to the name: nothing is there, or a
// copy made from this source (not a file that cannot be opened).
bool freeFor(office::Application &application, office::Document &source, const QString &copyName)
{
    if (!QFileInfo::exists(copyName))
        return true;
    try {
        return madeFrom(application, source, copyName) == source.Name();
    } catch (const office::OfficeError &) {
        return false;
    }
}

ConvertedCopyFile openCopy(office::Application &application, office::Document &source, const QString &copyName,
                           const QString &format)
{
    if (copyName == source.FullName())
        return {copyName, nullptr, conversionTexts::copyIsSource};
    try {
        for (const auto &open : application.Documents())
            if (open.get() != &source && open->FullName() == copyName)
                open->Close();
        source.SaveCopyAs(copyName, format);
        auto copy = application.Open(copyName);
        if (!copy || copy.get() == &source)
            return {copyName, nullptr, conversionTexts::copyNotOpened};
        copy->SetCustomProperty(copySourceProperty, source.Name());
        return {copyName, copy, {}};
    } catch (const office::OfficeError &error) {
        qWarning().noquote() << error.message();
        return {copyName, nullptr, error.message()};
    }
}

} // namespace

QString ConvertedCopy(const QString &folder, const QString &name, QChar mark, const QString &extension)
{
    return folder + u'/' + baseName(name) + mark + extension;
}

bool IsConvertedCopyOf(const QString &copyFullName, const QString &sourceFullName)
{
    if (copyFullName.isEmpty() || sourceFullName.isEmpty())
        return false;
    const QFileInfo copy(copyFullName);
    const QFileInfo source(sourceFullName);
    if (copy.absolutePath() != source.absolutePath())
        return false;
    const QString base = baseName(source.fileName());
    const QString copyBase = baseName(copy.fileName());
    for (const QChar mark : {u'☆', u'★'})
        if (copyBase == base + mark || copyBase == base + mark + bracketedExtension(source.fileName()))
            return true;
    return false;
}

ConvertedCopyFile OpenConvertedCopy(office::Application &application, office::Document &source, QChar mark,
                                    const QString &extension, const QString &format)
{
    const QString standard = ConvertedCopy(source.Path(), source.Name(), mark, extension);
    const QString apart = ConvertedCopy(source.Path(), source.Name(), mark, bracketedExtension(source.Name()) + extension);
    const QString copyName = freeFor(application, source, standard) ? standard
                             : freeFor(application, source, apart)  ? apart
                                                                    : QString();
    if (copyName.isEmpty())
        return {standard, nullptr, conversionTexts::copyNamesTaken.arg(standard, apart)};
    return openCopy(application, source, copyName, format);
}

QString NoCopyMessage(const ConvertedCopyFile &made)
{
    return conversionTexts::noCopy.arg(made.name) + u'\n' + made.why;
}
