/*
 * Picks one description sequence per character from the source database, reading rows in rowid
 * order.
 */
#include "IdsSequences.h"

#include "Recordset.h"
#include "SourceDatabase.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

bool includesTaiwan(QString source)
{
    static const QRegularExpression notes(u"\\[[^\\]]*\\]"_s);
    return source.remove(notes).contains(u'T');
}

} // namespace

QHash<char32_t, QString> readIdsSequences(const std::filesystem::path &file)
{
    QHash<char32_t, QString> sequences;
    QSet<char32_t> fromTaiwan;
    forEachSourceRow(file, u"SELECT UCS, source, IDS FROM ids ORDER BY rowid"_s, [&](const dao::Recordset &row) {
        const QList<uint> character = row.Fields(0).toString().toUcs4();
        // A UCS of more than one code point is skipped. Once a Taiwan row is stored for a
        // character, later rows for it are ignored; otherwise the first row stays until a Taiwan
        // row replaces it.
        if (character.size() != 1 || fromTaiwan.contains(character[0]))
            return;
        const bool taiwan = includesTaiwan(row.Fields(1).toString());
        if (taiwan || !sequences.contains(character[0]))
            sequences.insert(character[0], row.Fields(2).toString());
        if (taiwan)
            fromTaiwan.insert(character[0]);
    });
    return sequences;
}
