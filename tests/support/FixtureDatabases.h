#pragma once

#include "GlyphSchema.h"

#include <QMap>
#include <QString>

#include <filesystem>

// The five glyph databases of a program folder, built for a test: the schema
// of the file (data/schema), then the rows that the test gives for that file.
namespace fixtures {

// The database files in the order the program opens them.
using glyphSchema::databaseFiles;

// Text of a file under tests/fixtures/, e.g. "rows/basic-main.sql".
QString fixtureText(const QString &relativePath);

// Builds every database file into folder. rowsByFile maps a file name such as
// "glyphkeep.mdb" to SQL run after its schema.
void buildDatabases(const std::filesystem::path &folder, const QMap<QString, QString> &rowsByFile = {});

// Builds one database file with its schema and the given rows.
void buildDatabase(const std::filesystem::path &folder, const QString &fileName, const QString &rowsSql = {});

} // namespace fixtures
