/*
 * Declares the source options on a parser and reads the chosen paths back after parsing, with path
 * text converted through UTF-16 both ways.
 */
#include "SourceOptions.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

QString textOf(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

} // namespace

std::filesystem::path pathOf(const QString &text)
{
    return std::filesystem::path(text.toStdU16String());
}

// The defaults come from a default SourcePaths, so the help text and the builder agree; --mojidata
// gets no default, so isSet alone tells whether it was given. The options are added here, so a
// SourceOptions must be constructed before parser.process().
SourceOptions::SourceOptions(QCommandLineParser &parser)
    : m_unicode(u"unicode"_s, u"Folder of Unicode's data files and Unihan."_s, u"folder"_s,
                textOf(SourcePaths().unicodeFolder))
    , m_cangjie(u"cangjie"_s, u"libcangjie's cangjie.db."_s, u"file"_s, textOf(SourcePaths().cangjieFile))
    , m_strokes(u"strokes"_s, u"rime-data-stroke's stroke.dict.yaml."_s, u"file"_s, textOf(SourcePaths().strokeFile))
    , m_mojidata(u"mojidata"_s, u"mojidata's moji.db (required)."_s, u"file"_s)
{
    parser.addOptions({m_unicode, m_cangjie, m_strokes, m_mojidata});
}

std::optional<SourcePaths> SourceOptions::paths(const QCommandLineParser &parser) const
{
    if (!parser.isSet(m_mojidata))
        return std::nullopt;
    SourcePaths paths;
    paths.unicodeFolder = pathOf(parser.value(m_unicode));
    paths.cangjieFile = pathOf(parser.value(m_cangjie));
    paths.strokeFile = pathOf(parser.value(m_strokes));
    paths.mojidataFile = pathOf(parser.value(m_mojidata));
    return paths;
}
