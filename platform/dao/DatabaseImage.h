#pragma once

#include "SqliteHandle.h"

#include <QByteArray>

struct sqlite3;

namespace dao {

// An SQLite database as the bytes of its file, as it passes from the process
// that builds it to the one that serves it.

// The bytes of the connection's main database.
QByteArray serializeDatabase(sqlite3 *db);

// A read-only connection to a database held in memory, made from its bytes;
// 3343 when the bytes are no SQLite database.
SqliteHandle openDatabaseImage(const QByteArray &image);

} // namespace dao
