// The baseline of the seek benchmarks: the same point queries on the same
// file through the SQLite C API alone, a statement prepared once and reused,
// on a connection opened as the layer opens its own (read-only, no mutexes,
// file mapped, one read transaction). one_column reads only the field read;
// whole_row is the layer's own statement, which makes every field readable
// (so SQLite reads every column of the row at each step).
#include "GlyphTableFile.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int keyCount = 4096;

struct BareQuery {
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;

    explicit BareQuery(const char *sql)
    {
        sqlite3_open_v2(glyphtable::path().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db, "PRAGMA mmap_size = 1073741824; BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                     nullptr);
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    }
    ~BareQuery()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    void bindText(int index, const QString &text)
    {
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
    }

    qint64 readAndReset()
    {
        const qint64 number = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_reset(statement);
        return number;
    }
};

void BM_SqliteSeekGlyph(benchmark::State &state, const char *sql)
{
    BareQuery query(sql);
    const std::vector<QString> keys = glyphtable::glyphKeys(keyCount);
    size_t next = 0;
    for (auto _ : state) {
        query.bindText(1, keys[next++ % keys.size()]);
        benchmark::DoNotOptimize(query.readAndReset());
    }
}
BENCHMARK_CAPTURE(BM_SqliteSeekGlyph, one_column, "SELECT 編號 FROM 檢字表 WHERE 字形 = ?");
BENCHMARK_CAPTURE(BM_SqliteSeekGlyph, whole_row, "SELECT rowid, * FROM 檢字表 WHERE 字形 = ? ORDER BY rowid");

void BM_SqliteSeekFormula(benchmark::State &state, const char *sql)
{
    BareQuery query(sql);
    const std::vector<glyphtable::Formula> keys = glyphtable::formulaKeys(keyCount);
    size_t next = 0;
    for (auto _ : state) {
        const glyphtable::Formula &key = keys[next++ % keys.size()];
        sqlite3_bind_int(query.statement, 1, key.kind);
        query.bindText(2, key.sequence);
        benchmark::DoNotOptimize(query.readAndReset());
    }
}
BENCHMARK_CAPTURE(BM_SqliteSeekFormula, one_column,
                  "SELECT 編號 FROM 檢字表 WHERE 連接符號 = ? AND 部件序 = ?");
BENCHMARK_CAPTURE(BM_SqliteSeekFormula, whole_row,
                  "SELECT rowid, * FROM 檢字表 WHERE 連接符號 = ? AND 部件序 = ? ORDER BY rowid");

} // namespace
