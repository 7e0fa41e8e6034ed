#pragma once

#include <QString>
#include <QStringList>

// The schema of the glyph databases: every table, field and index the
// programs read. common.sql holds what every glyph database has; each file
// adds its own (glyphkeep.sql for glyphkeep.mdb, gkpseal.sql for gkpseal.mdb,
// ...). Index N of table T is the SQLite index "T.N".
namespace glyphSchema {

// The database files in the order the program opens them: main, seal,
// bronze, oracle bone, Chu.
inline const QStringList databaseFiles = {
    QStringLiteral("glyphkeep.mdb"), QStringLiteral("gkpseal.mdb"), QStringLiteral("gkpbronz.mdb"),
    QStringLiteral("gkpjiagu.mdb"),  QStringLiteral("gkpchu.mdb"),
};

// The SQL script that creates the empty tables and indexes of a database
// file, named as in databaseFiles.
QString schemaScript(const QString &databaseFile);

} // namespace glyphSchema
