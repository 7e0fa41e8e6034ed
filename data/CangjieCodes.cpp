#include "CangjieCodes.h"

#include "Recordset.h"
#include "SourceDatabase.h"

using namespace Qt::StringLiterals;

QHash<char32_t, QString> readCangjieCodes(const std::filesystem::path &file)
{
    QHash<qlonglong, char32_t> characters;
    forEachSourceRow(file, u"SELECT char_index, chchar FROM chars"_s, [&](const dao::Recordset &row) {
        const QList<uint> character = row.Fields(1).toString().toUcs4();
        if (character.size() == 1)
            characters.insert(row.Fields(0).toLongLong(), character[0]);
    });
    QHash<char32_t, QString> codes;
    forEachSourceRow(file, u"SELECT char_index, code FROM codes WHERE version = 3 ORDER BY rowid"_s,
                     [&](const dao::Recordset &row) {
                         const char32_t character = characters.value(row.Fields(0).toLongLong());
                         if (character != 0 && !codes.contains(character))
                             codes.insert(character, row.Fields(1).toString().toUpper());
                     });
    return codes;
}
