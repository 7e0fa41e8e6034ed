#include "ConvertedCopy.h"

#include "office/Application.h"
#include "office/OfficeError.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// A name up to its last "." (the whole name when it has none or its only "."
// comes first).
QString baseName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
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
    return copyBase == base + u'☆' || copyBase == base + u'★';
}

std::shared_ptr<office::Document> OpenConvertedCopy(office::Application &application, office::Document &source,
                                                    const QString &copyName, const QString &format)
{
    if (copyName == source.FullName())
        return nullptr;
    try {
        for (const auto &open : application.Documents())
            if (open.get() != &source && open->FullName() == copyName)
                open->Close();
        source.SaveCopyAs(copyName, format);
        auto copy = application.Open(copyName);
        if (!copy || copy.get() == &source)
            return nullptr;
        return copy;
    } catch (const office::OfficeError &error) {
        qWarning().noquote() << error.message();
        return nullptr;
    }
}
