/*
 * Moves an SQLite database between processes as bytes. serializeDatabase copies a connection's
 * main database out of a buffer from SQLite. openDatabaseImage checks the SQLite file header,
 * copies the bytes into memory from SQLite's allocator, and attaches them read-only to a fresh
 * in-memory connection.
 */
#include "DatabaseImage.h"

#include "JetError.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace dao {
namespace {

constexpr QByteArrayView sqliteFileStart("SQLite format 3\0", 16);

struct SqliteFree {
    void operator()(void *memory) const { sqlite3_free(memory); }
};

} // namespace

QByteArray serializeDatabase(sqlite3 *db)
{
    sqlite3_int64 size = 0;
    // With flags 0, SQLite returns a new buffer that the caller frees with sqlite3_free, hence
    // SqliteFree; null means the call failed.
    const std::unique_ptr<unsigned char, SqliteFree> bytes(sqlite3_serialize(db, "main", &size, 0));
    if (!bytes)
        throw sqliteError(db);
    return QByteArray(reinterpret_cast<const char *>(bytes.get()), qsizetype(size));
}

SqliteHandle openDatabaseImage(const QByteArray &image)
{
    if (!image.startsWith(sqliteFileStart))
        throw jetError(JetError::UnrecognizedFormat);
    SqliteHandle handle = openSqlite(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    // The bytes must sit in memory from sqlite3_malloc64, because FREEONCLOSE has SQLite release
    // them with sqlite3_free.
    std::unique_ptr<unsigned char, SqliteFree> copy(static_cast<unsigned char *>(sqlite3_malloc64(image.size())));
    if (!copy)
        throw EngineError(SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
    std::memcpy(copy.get(), image.constData(), image.size());
    // SQLite frees the copy from here on, even when the call fails.
    const int rc = sqlite3_deserialize(handle.get(), "main", copy.release(), image.size(), image.size(),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK)
        throw sqliteError(handle.get());
    return handle;
}

} // namespace dao
