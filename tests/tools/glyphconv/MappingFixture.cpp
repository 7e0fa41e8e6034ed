/*
 * Creates a test mapping database by running the fixture schema script, inserting each row's old
 * code and formula in the given order, and then finishing the writer.
 */
#include "MappingFixture.h"

#include "DatabaseWriter.h"
#include "FixtureDatabases.h"

using namespace Qt::StringLiterals;

void buildMappingDatabase(const std::filesystem::path &file, const std::vector<MappingRow> &rows)
{
    dao::DatabaseWriter writer(file);
    writer.Execute(fixtures::fixtureText(u"glyphconv/mapping-schema.sql"_s));
    for (const MappingRow &row : rows)
        writer.Execute(u"INSERT INTO 檢字表 (舊形, 構字式) VALUES (?, ?)"_s, {row.oldCode, row.formula});
    writer.Finish();
}
