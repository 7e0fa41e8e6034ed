/*
 * Loads selected Unihan properties from bzip2-compressed, tab-separated files into a map from
 * property name to a hash of code point and value text. read walks the fixed file table,
 * decompresses each file and checks its end line. It registers an empty hash for each property
 * that file should supply, then splits every data line at its first two tabs and stores the value
 * only under a registered property. value and values answer lookups afterwards, with an empty
 * result for any property never registered.
 */
#include "UnihanProperties.h"

#include "SourceText.h"

#include <QStringList>

namespace {

struct UnihanFile {
    const char *name;
    QStringList properties;
};

// Lines of any property not listed for its file are dropped, because read stores values only under
// names it registered beforehand.
const UnihanFile unihanFiles[] = {
    {"Unihan_OtherMappings.txt.bz2", {unihan::bigFive}},
    {"Unihan_Readings.txt.bz2", {unihan::mandarin}},
    {"Unihan_RadicalStrokeCounts.txt.bz2", {unihan::radicalStrokeKangXi}},
    {"Unihan_IRGSources.txt.bz2", {unihan::radicalStrokeUnicode, unihan::compatibilityVariant, unihan::totalStrokes}},
    {"Unihan_Variants.txt.bz2",
     {unihan::simplifiedVariant, unihan::traditionalVariant, unihan::semanticVariant, unihan::zVariant}},
    {"Unihan_DictionaryIndices.txt.bz2", {unihan::hanYu}},
    {"Unihan_DictionaryLikeData.txt.bz2", {unihan::cangjie}},
};

} // namespace

// Only "U+" followed by hex digits worth at most 0x10FFFF is accepted: "U+4E00" gives 0x4E00,
// while "4E00", a bare "U+" (empty digits fail toUInt) or "U+110000" give 0.
char32_t parseCodePoint(QStringView token)
{
    if (!token.startsWith(u"U+"))
        return 0;
    bool ok = false;
    const uint value = token.sliced(2).toUInt(&ok, 16);
    return ok && value <= 0x10FFFF ? char32_t(value) : 0;
}

UnihanProperties UnihanProperties::read(const std::filesystem::path &folder)
{
    UnihanProperties properties;
    for (const UnihanFile &file : unihanFiles) {
        const std::filesystem::path path = folder / file.name;
        const QString text = readBzip2File(path);
        requireEofLine(path, text);
        // Inserting an empty hash is what marks a property as wanted, since the line callback
        // below stores only into names already present in m_values.
        for (const QString &property : file.properties)
            properties.m_values[property];
        forEachDataLine(text, [&](QStringView line) {
            // indexOf gives -1 when a tab is missing, so the +1 turns that into 0; for
            // "U+4E00\tkMandarin\tyī" propertyStart is 7, valueStart is 17 and the property slice
            // is 17-1-7 = 9 characters long.
            const qsizetype propertyStart = line.indexOf(u'\t') + 1;
            const qsizetype valueStart = line.indexOf(u'\t', propertyStart) + 1;
            if (propertyStart == 0 || valueStart == 0)
                return;
            const QStringView property = line.sliced(propertyStart, valueStart - 1 - propertyStart);
            const auto values = properties.m_values.find(property.toString());
            if (values != properties.m_values.end())
                values->insert(parseCodePoint(line.first(propertyStart - 1)), line.sliced(valueStart).toString());
        });
    }
    return properties;
}

QString UnihanProperties::value(const QString &property, char32_t codePoint) const
{
    return values(property).value(codePoint);
}

// An unregistered property gets a function-local static empty hash, so the returned reference is
// always valid; a found hash lives only as long as this object.
const QHash<char32_t, QString> &UnihanProperties::values(const QString &property) const
{
    static const QHash<char32_t, QString> none;
    const auto found = m_values.constFind(property);
    return found == m_values.cend() ? none : *found;
}
