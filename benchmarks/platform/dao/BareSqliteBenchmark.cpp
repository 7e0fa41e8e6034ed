// The baseline of the seek benchmarks: the same point queries on the same
// file through the SQLite C API alone, a statement prepared once and reused,
// on a connection opened as the layer opens its own (read-only, no mutexes,
// file mapped, one read transaction). Each query reads every column it
// selects: one_column the field read, fifteen_columns the fields the main
// window shows; whole_row selects every column, as a statement that makes
// every field readable does (SQLite reads every column of the row at each
// step), and reads the first.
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

    // The sum of the integers and text lengths read.
    qint64 readAndReset(int columnCount)
    {
        qint64 sum = -1;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < columnCount; ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                    sum += sqlite3_column_bytes(statement, column);
                else
                    sum += sqlite3_column_int64(statement, column);
            }
        }
        sqlite3_reset(statement);
        return sum;
    }
};

struct Query {
    const char *sql;
    int columnsRead;
};

void BM_SqliteSeekGlyph(benchmark::State &state, Query q)
{
    BareQuery query(q.sql);
    const std::vector<QString> keys = glyphtable::glyphKeys(keyCount);
    size_t next = 0;
    for (auto _ : state) {
        query.bindText(1, keys[next++ % keys.size()]);
        benchmark::DoNotOptimize(query.readAndReset(q.columnsRead));
    }
}
BENCHMARK_CAPTURE(BM_SqliteSeekGlyph, one_column, Query{"SELECT 編號 FROM 檢字表 WHERE 字形 = ?", 1});
BENCHMARK_CAPTURE(BM_SqliteSeekGlyph, fifteen_columns,
                  Query{"SELECT 編號, 字體, 字形, 字碼, 筆畫, 部首, 部首筆畫, 注音, BIG5, 倉頡, 遠東漢語大字典,"
                        " 組字字數, 組字字數二, 連接符號, 部件序 FROM 檢字表 WHERE 字形 = ?",
                        15});
BENCHMARK_CAPTURE(BM_SqliteSeekGlyph, whole_row,
                  Query{"SELECT rowid, * FROM 檢字表 WHERE 字形 = ? ORDER BY rowid", 1});

void BM_SqliteSeekFormula(benchmark::State &state, Query q)
{
    BareQuery query(q.sql);
    const std::vector<glyphtable::Formula> keys = glyphtable::formulaKeys(keyCount);
    size_t next = 0;
    for (auto _ : state) {
        const glyphtable::Formula &key = keys[next++ % keys.size()];
        sqlite3_bind_int(query.statement, 1, key.kind);
        query.bindText(2, key.sequence);
        benchmark::DoNotOptimize(query.readAndReset(q.columnsRead));
    }
}
BENCHMARK_CAPTURE(BM_SqliteSeekFormula, one_column,
                  Query{"SELECT 編號 FROM 檢字表 WHERE 連接符號 = ? AND 部件序 = ?", 1});
BENCHMARK_CAPTURE(BM_SqliteSeekFormula, fifteen_columns,
                  Query{"SELECT 編號, 字體, 字形, 字碼, 筆畫, 部首, 部首筆畫, 注音, BIG5, 倉頡, 遠東漢語大字典,"
                        " 組字字數, 組字字數二, 連接符號, 部件序 FROM 檢字表 WHERE 連接符號 = ? AND 部件序 = ?",
                        15});
BENCHMARK_CAPTURE(BM_SqliteSeekFormula, whole_row,
                  Query{"SELECT rowid, * FROM 檢字表 WHERE 連接符號 = ? AND 部件序 = ? ORDER BY rowid", 1});

} // namespace
