#pragma once

#include <filesystem>

struct MainTables;

// Writes the main database file glyphkeep.mdb with the schema and the rows
// of the tables.
void writeMainDatabase(const std::filesystem::path &file, const MainTables &tables);

// Writes the five glyph databases into folder: glyphkeep.mdb with the
// tables, the script databases gkpseal.mdb, gkpbronz.mdb, gkpjiagu.mdb and
// gkpchu.mdb with their schema and no rows. Each file is built under a
// temporary name and takes its place when complete.
void writeDatabases(const std::filesystem::path &folder, const MainTables &tables);
