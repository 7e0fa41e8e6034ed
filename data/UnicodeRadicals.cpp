/*
 * Parses Unicode's radical files after checking their "# EOF" line, splitting each data line into
 * trimmed semicolon fields. Both equivalence readers go through forEachEquivalent, so each one
 * reads and checks EquivalentUnifiedIdeograph.txt on its own.
 */
#include "UnicodeRadicals.h"

#include "SourceText.h"

#include <QStringList>

#include <functional>

namespace {

// The fields of a line "a; b; c  # comment", trimmed.
QList<QStringView> fieldsOf(QStringView line)
{
    QList<QStringView> fields;
    // Everything from the first '#' is cut off before splitting, so a comment that holds ';' adds
    // no field.
    for (QStringView field : line.first(line.contains(u'#') ? line.indexOf(u'#') : line.size()).split(u';'))
        fields.append(field.trimmed());
    return fields;
}

char32_t hexCodePoint(QStringView text)
{
    // Text that is not hex gives 0.
    return char32_t(text.toUInt(nullptr, 16));
}

// Each line "radical[..radical]; ideograph" of EquivalentUnifiedIdeograph.txt
// (a range names its first radical).
void forEachEquivalent(const std::filesystem::path &file, const std::function<void(char32_t, char32_t)> &handler)
{
    const QString text = readTextFile(file);
    requireEofLine(file, text);
    forEachDataLine(text, [&](QStringView line) {
        const QList<QStringView> fields = fieldsOf(line);
        if (fields.size() != 2)
            return;
        // A range keeps its start: "2E80..2E81" gives 0x2E80.
        const char32_t radical = hexCodePoint(fields[0].first(fields[0].contains(u'.') ? fields[0].indexOf(u'.') : fields[0].size()));
        handler(radical, hexCodePoint(fields[1]));
    });
}

} // namespace

std::vector<KangxiRadical> readKangxiRadicals(const std::filesystem::path &file)
{
    const QString text = readTextFile(file);
    requireEofLine(file, text);
    std::vector<KangxiRadical> radicals;
    forEachDataLine(text, [&](QStringView line) {
        const QList<QStringView> fields = fieldsOf(line);
        // A line "1; 2F00; 4E00" gives {1, 0x4E00}; a primed number such as "90'" is skipped.
        if (fields.size() == 3 && !fields[0].endsWith(u'\''))
            radicals.push_back({fields[0].toInt(), hexCodePoint(fields[2])});
    });
    return radicals;
}

QHash<char32_t, char32_t> readRadicalStandIns(const std::filesystem::path &file)
{
    QHash<char32_t, char32_t> standIns;
    forEachEquivalent(file, [&](char32_t radical, char32_t ideograph) {
        // Only ideographs above U+FFFF are kept, keyed by ideograph; the contains check keeps the
        // first radical listed.
        if (ideograph > 0xFFFF && !standIns.contains(ideograph))
            standIns.insert(ideograph, radical);
    });
    return standIns;
}

QHash<char32_t, char32_t> readRadicalEquivalents(const std::filesystem::path &file)
{
    QHash<char32_t, char32_t> equivalents;
    // Keyed by radical; a later line for the same radical replaces the earlier one.
    forEachEquivalent(file, [&](char32_t radical, char32_t ideograph) { equivalents.insert(radical, ideograph); });
    return equivalents;
}
