#include "UnicodeRadicals.h"

#include "SourceText.h"

#include <QStringList>

namespace {

// The fields of a line "a; b; c  # comment", trimmed.
QList<QStringView> fieldsOf(QStringView line)
{
    QList<QStringView> fields;
    for (QStringView field : line.first(line.contains(u'#') ? line.indexOf(u'#') : line.size()).split(u';'))
        fields.append(field.trimmed());
    return fields;
}

char32_t hexCodePoint(QStringView text)
{
    return char32_t(text.toUInt(nullptr, 16));
}

} // namespace

std::vector<KangxiRadical> readKangxiRadicals(const std::filesystem::path &file)
{
    const QString text = readTextFile(file);
    requireEofLine(file, text);
    std::vector<KangxiRadical> radicals;
    forEachDataLine(text, [&](QStringView line) {
        const QList<QStringView> fields = fieldsOf(line);
        if (fields.size() == 3 && !fields[0].endsWith(u'\''))
            radicals.push_back({fields[0].toInt(), hexCodePoint(fields[2])});
    });
    return radicals;
}

QHash<char32_t, char32_t> readRadicalStandIns(const std::filesystem::path &file)
{
    const QString text = readTextFile(file);
    requireEofLine(file, text);
    QHash<char32_t, char32_t> standIns;
    forEachDataLine(text, [&](QStringView line) {
        const QList<QStringView> fields = fieldsOf(line);
        if (fields.size() != 2)
            return;
        const char32_t radical = hexCodePoint(fields[0].first(fields[0].contains(u'.') ? fields[0].indexOf(u'.') : fields[0].size()));
        const char32_t ideograph = hexCodePoint(fields[1]);
        if (ideograph > 0xFFFF && !standIns.contains(ideograph))
            standIns.insert(ideograph, radical);
    });
    return standIns;
}
