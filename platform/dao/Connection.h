#pragma once

#include "FileReading.h"
#include "FileState.h"
#include "SqliteHandle.h"

#include "LikeNarrowing.h"
#include "PooledStatement.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace dao {

class CharacterIndexStore;
class FieldNames;
class Recordset;
class Statement;
struct TableScans;

// An open database file: a read-only SQLite connection with the Jet SQL
// functions, inside one read transaction from the open to the close, so that
// every read of the file sees the same data and takes no lock of its own.
// A connection and its recordsets belong to one thread (SQLite's mutexes are
// left out).
class Connection
{
public:
    // Raises 3024 for a missing file and 3343 for a file that is no database;
    // creates nothing in either case. Errors name `path`, or `shownFile` for
    // a file that stands in for another (the converted copy of a Jet file).
    explicit Connection(const std::filesystem::path &path, FileReading reading = FileReading::Mapped);
    Connection(const std::filesystem::path &path, const std::filesystem::path &shownFile,
               FileReading reading = FileReading::Mapped);
    // Serves a database that is open already (one held in memory).
    Connection(SqliteHandle handle, const std::filesystem::path &shownFile);
    ~Connection();

    sqlite3 *handle() const { return m_handle.get(); }
    bool isOpen() const { return bool(m_handle); }
    // The file that errors name.
    const QString &fileName() const { return m_fileName; }

    // Recordsets opened on this connection are closed with it.
    void track(const std::shared_ptr<Recordset> &recordset);
    // Closes the tracked recordsets, then the connection; harmless when closed.
    void close();

    // The table's name as the file spells it; 3078 when there is no such table.
    QString tableName(const QString &name);
    // Key columns, in key order, of the index that the table calls indexName
    // (the SQLite index "table.indexName"), and whether the index is unique.
    // 3800 when there is none.
    struct IndexKeys {
        QStringList columns;
        bool unique = false;
    };
    IndexKeys indexKeys(const QString &table, const QString &indexName);
    // The table's spelling and columns; none when there is no such table.
    std::optional<TableColumns> tableColumns(const QString &name);

    // The state of the file the connection reads (FileState), looked at when
    // first asked for; 3024 when it cannot be examined or the database is
    // held in memory.
    const FileState &fileState();

    // Keeps the character indexes of the file's large tables in the folder
    // (CharacterIndexStore); until then, and for a database held in memory or
    // a file that cannot be examined, they are kept in memory.
    void keepIndexesIn(const std::filesystem::path &folder);
    // The statement of an SQL query, its Likes narrowed through the character
    // index where that selects the same rows (narrowLikes). Errors are those
    // of the text as written.
    PooledStatement prepareQuery(const QString &sql, const QVariantList &params);

    // A statement of the SQL text: one prepared before and given back, when
    // there is one, so that recordsets opened again on the same table, index
    // or query prepare nothing. Statements given back after the close are
    // finalized.
    PooledStatement statement(const QString &sql);
    // The names of the fields of a table read as "SELECT rowid, *" (after
    // the rowid), from the table's columns.
    std::shared_ptr<const FieldNames> tableFields(const QString &quotedTable);
    // What a closed table recordset prepared on the table, for the next one
    // opened on it; none when no recordset left any. One is kept per table.
    std::unique_ptr<TableScans> takeTableScans(const QString &quotedTable);
    void keepTableScans(const QString &quotedTable, std::unique_ptr<TableScans> scans);

private:
    friend struct StatementReturn;
    void giveBack(Statement *statement);

    // Registers the Jet SQL functions and the character index, and begins
    // the read transaction.
    void start(FileReading reading);
    void checkIsDatabase(const std::filesystem::path &path);

    QString m_fileName;
    std::filesystem::path m_openedFile; // empty for a database held in memory
    std::optional<FileState> m_fileState;
    // Declared before the handle: its statements may use the store until the
    // handle closes.
    std::unique_ptr<CharacterIndexStore> m_characterIndexes;
    SqliteHandle m_handle;
    // Declared after the handle: finalized before it closes.
    std::unique_ptr<Statement> m_findTable;
    std::vector<std::weak_ptr<Recordset>> m_recordsets;
    std::unordered_map<QString, TableColumns> m_tableColumns; // by name with A-Z folded
    std::unordered_map<QString, QString> m_tableNames;        // by name as asked for
    std::unordered_map<QString, IndexKeys> m_indexKeys;       // by table, NUL, index name
    std::unordered_map<QString, std::shared_ptr<const FieldNames>> m_tableFields; // by quoted table
    // Statements given back, by their text; finalized before the handle closes.
    std::unordered_map<QString, std::vector<std::unique_ptr<Statement>>> m_idleStatements;
    int m_idleCount = 0;
    // Emptied first at the close and at the destruction: their statements go
    // back to m_idleStatements.
    std::unordered_map<QString, std::unique_ptr<TableScans>> m_idleTables; // by quoted table
};

} // namespace dao
