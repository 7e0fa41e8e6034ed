#pragma once

#include "EngineError.h"

#include <filesystem>
#include <memory>

struct sqlite3;

namespace dao {

struct SqliteCloser {
    void operator()(sqlite3 *db) const;
};

// An open SQLite connection. Closing waits for statements still open
// (sqlite3_close_v2), so the handle may go before the statements made on it.
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens path with the sqlite3_open_v2 flags; the handle is closed again when
// the open fails.
SqliteHandle openSqlite(const std::filesystem::path &path, int flags);

// The connection's last failure: its extended result code and message.
EngineError sqliteError(sqlite3 *db);

// Runs SQL text of one or more statements without parameters.
void executeScript(sqlite3 *db, const QString &script);

} // namespace dao
