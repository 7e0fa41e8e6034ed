/*
 * Reads Cangjie codes with two queries over the same file. The first maps each char_index to its
 * character, and the second gathers the version-3 codes under that character. primaryCangjieCode
 * then picks one code from such a list.
 */
#include "CangjieCodes.h"

#include "Recordset.h"
#include "SourceDatabase.h"

using namespace Qt::StringLiterals;

QHash<char32_t, QStringList> readCangjieCodes(const std::filesystem::path &file)
{
    QHash<qlonglong, char32_t> characters;
    forEachSourceRow(file, u"SELECT char_index, chchar FROM chars"_s, [&](const dao::Recordset &row) {
        const QList<uint> character = row.Fields(1).toString().toUcs4();
        // Only a chchar of exactly one code point is kept; any other leaves its index unmapped.
        if (character.size() == 1)
            characters.insert(row.Fields(0).toLongLong(), character[0]);
    });
    QHash<char32_t, QStringList> codes;
    forEachSourceRow(file, u"SELECT char_index, code FROM codes WHERE version = 3 ORDER BY rowid"_s,
                     [&](const dao::Recordset &row) {
                         const char32_t character = characters.value(row.Fields(0).toLongLong());
                         const QString code = row.Fields(1).toString().toUpper();
                         // An index with no kept character gives 0 and its row is skipped. A code
                         // that repeats for a character after upper-casing is stored once, so the
                         // list keeps first-seen table order.
                         if (character != 0 && !codes[character].contains(code))
                             codes[character].append(code);
                     });
    return codes;
}

QString primaryCangjieCode(const QStringList &codes, const QString &unihanCode)
{
    // An empty list gives an empty string.
    return codes.contains(unihanCode) ? unihanCode : codes.value(0);
}
