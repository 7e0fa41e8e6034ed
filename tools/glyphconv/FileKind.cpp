#include "FileKind.h"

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

} // namespace

FileKind fileKindOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return FileKind::None;
    const QString extension = fileName.mid(dot + 1).toUpper();
    for (const auto &[known, kind] : kindsByExtension) {
        if (extension == known)
            return kind;
    }
    return FileKind::None;
}
