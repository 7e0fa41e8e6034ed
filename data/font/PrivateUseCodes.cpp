/*
 * Scans every table of each glyph database, in glyphSchema order, for private-use characters in
 * string fields. It keeps the first place each character occurs. One map is passed through all
 * databases, so a place found in an earlier file wins.
 */
#include "PrivateUseCodes.h"

#include "DBEngine.h"
#include "Database.h"
#include "GlyphSchema.h"
#include "Recordset.h"
#include "SqlName.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QStringList tableNames(dao::Database &database)
{
    QStringList names;
    // Ordering sqlite_master by rowid keeps the file's own table order, which decides which place
    // is recorded first.
    const auto tables = database.OpenRecordset(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"_s);
    for (; !tables->Eof(); tables->MoveNext())
        names.append(tables->Fields(0).toString());
    return names;
}

void collectTable(dao::Database &database, const QString &file, const QString &table, std::map<char16_t, QString> &codes)
{
    const auto rows = database.OpenRecordset(u"SELECT * FROM "_s + dao::quoteName(table));
    for (; !rows->Eof(); rows->MoveNext()) {
        for (int field = 0; field < rows->FieldCount(); ++field) {
            const QVariant value = rows->Fields(field);
            // Only string values are scanned; numbers, nulls and other types are skipped.
            if (value.typeId() != QMetaType::QString)
                continue;
            for (const QChar c : value.toString()) {
                // The contains check keeps the first place found; later hits, in this table or in
                // later tables and files, are ignored.
                if (isPrivateUse(c.unicode()) && !codes.contains(c.unicode()))
                    codes.emplace(c.unicode(), file + u' ' + table + u'.' + rows->FieldName(field));
            }
        }
    }
}

} // namespace

std::map<char16_t, QString> privateUseCodes(const dao::DBEngine &engine, const std::filesystem::path &programFolder)
{
    std::map<char16_t, QString> codes;
    for (const QString &file : glyphSchema::databaseFiles) {
        const auto database = engine.OpenDatabase(programFolder / file.toStdU16String());
        for (const QString &table : tableNames(*database))
            collectTable(*database, file, table, codes);
        // Each database is closed before the next one is opened.
        database->Close();
    }
    return codes;
}
