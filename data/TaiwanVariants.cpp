/*
 * Reads the variant pairs of moji.db into a symmetric map from each character to its partners.
 */
#include "TaiwanVariants.h"

#include "Recordset.h"
#include "SourceDatabase.h"

using namespace Qt::StringLiterals;

QHash<char32_t, QSet<char32_t>> readTaiwanVariants(const std::filesystem::path &file)
{
    QHash<char32_t, QSet<char32_t>> pairs;
    // The table name holds a slash, so it is quoted.
    forEachSourceRow(file, u"SELECT subject, object FROM \"kdpv_twedu/variant\""_s, [&](const dao::Recordset &row) {
        const QList<uint> standard = row.Fields(0).toString().toUcs4();
        const QList<uint> variant = row.Fields(1).toString().toUcs4();
        // Self-pairs are dropped; QSet absorbs repeated pairs.
        if (standard.size() == 1 && variant.size() == 1 && standard[0] != variant[0]) {
            pairs[standard[0]].insert(variant[0]);
            pairs[variant[0]].insert(standard[0]);
        }
    });
    return pairs;
}
