/*
 * Tells a file's kind from the extension of its name, using one table. The same table also builds
 * the sentence that lists each kind's extensions.
 */
#include "FileKind.h"

#include <QStringList>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const std::array<std::pair<QStringView, FileKind>, 6> kindsByExtension = {{
    {u"DOC", FileKind::Word},
    {u"PPT", FileKind::PowerPoint},
    {u"TXT", FileKind::PlainText},
    {u"A", FileKind::PlainText},
    {u"B", FileKind::PlainText},
    {u"C", FileKind::PlainText},
}};

const std::array<std::pair<FileKind, QStringView>, 3> kindNames = {{
    {FileKind::PlainText, u"純文字"},
    {FileKind::Word, u"Word"},
    {FileKind::PowerPoint, u"PowerPoint"},
}};

} // namespace

FileKind fileKindOf(const QString &fileName)
{
    // Only the last dot counts. "t.txt.bak" gives "BAK" and so no kind, and a name without a dot
    // has none.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return FileKind::None;
    // The extension is upper-cased because the table keys are upper case; "x.Doc" matches "DOC".
    const QString extension = fileName.mid(dot + 1).toUpper();
    for (const auto &[known, kind] : kindsByExtension) {
        if (extension == known)
            return kind;
    }
    return FileKind::None;
}

QString convertedKindsInWords()
{
    QStringList kinds;
    // Kinds follow kindNames order, and each kind gathers its extensions in table order, e.g. 純文字
    // collects "txt a b c".
    for (const auto &[kind, name] : kindNames) {
        QStringList extensions;
        for (const auto &[extension, kindOfExtension] : kindsByExtension)
            if (kindOfExtension == kind)
                extensions << extension.toString().toLower();
        kinds << name.toString() + u"為"_s + extensions.join(u' ');
    }
    return kinds.join(u", "_s);
}
