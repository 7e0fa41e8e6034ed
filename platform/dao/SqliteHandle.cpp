#include "SqliteHandle.h"

#include <sqlite3.h>

namespace dao {

void SqliteCloser::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

namespace {

// A query without ORDER BY reads its table in the table's own (insertion)
// order, as Jet does, not through a smaller covering index. SQLite takes this
// only before it starts up, so it is set once before the first open.
void configureSqliteOnce()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_COVERING_INDEX_SCAN, 0);
        return true;
    }();
    (void)configured;
}

} // namespace

SqliteHandle openSqlite(const std::filesystem::path &path, int flags)
{
    configureSqliteOnce();
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(reinterpret_cast<const char *>(path.u8string().c_str()), &raw, flags, nullptr);
    SqliteHandle handle(raw);
    if (rc != SQLITE_OK) {
        if (!handle)
            throw EngineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        throw sqliteError(handle.get());
    }
    sqlite3_extended_result_codes(handle.get(), 1);
    return handle;
}

EngineError sqliteError(sqlite3 *db)
{
    return EngineError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void executeScript(sqlite3 *db, const QString &script)
{
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw sqliteError(db);
}

} // namespace dao
