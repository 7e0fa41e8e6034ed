#pragma once

#include "FileState.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace dao {

class CharacterIndex;

// The character indexes of one open database, each made when a query first
// asks for it and kept until the database closes.
//
// The index of a table of at least keptRowCount rows is also kept in a
// folder (the Jet cache's), so that later opens of the same file read it
// instead of building it again: named after the table and field and after
// the file's state (FileState): "chars-<field hash>-<path hash>-<size>-<mtime
// ns>-v<format>.idx", written under a temporary name and renamed when whole. An index of an earlier state of the file is removed
// when the new one is kept. Nothing is written beside the database itself.
// Smaller tables, a database held in memory and a folder that cannot take
// the file are served from an index built in memory.
class CharacterIndexStore
{
public:
    static constexpr qint64 keptRowCount = 4096;

    // Keeps every index in memory until keepIn.
    explicit CharacterIndexStore(sqlite3 *db);
    ~CharacterIndexStore();

    // Keeps the indexes of the large tables of the database file, in the
    // state given, in the folder.
    void keepIn(const FileState &databaseFile, std::filesystem::path folder);

    // The rowids, ascending, of the rows of the table whose column holds every
    // character that the Like pattern requires (the pattern must require one).
    std::vector<qint64> rowsHolding(const QString &table, const QString &column, QStringView pattern);

private:
    const CharacterIndex &index(const QString &table, const QString &column);
    std::unique_ptr<CharacterIndex> keptIndex(const QString &table, const QString &column);

    sqlite3 *m_db;
    std::filesystem::path m_folder;
    QString m_fileState; // FileState's name; empty: memory only
    QString m_filePrefix; // and its prefix
    std::unordered_map<QString, std::unique_ptr<CharacterIndex>> m_indexes; // by table, NUL, column
};

} // namespace dao
