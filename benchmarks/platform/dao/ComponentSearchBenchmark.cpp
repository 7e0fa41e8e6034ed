// The component search's query (default options: variant-written
// components, levels listed, every glyph) through the layer, on the main
// database in GLYPHKEEP_BENCH_FOLDER and on copies of it grown to 100,000
// and 1,000,000 rows with glyphs that none of the searched components finds:
// the same results in a table ten and a hundred times larger.
//
// Beside it, in the same run, its in-memory reference: the rows found
// through a component index held in memory (built from the same 部件序二),
// each read whole by rowid through a statement prepared once, filtered and
// sorted as the SQL asks. Without GLYPHKEEP_BENCH_FOLDER nothing runs.
#include "Database.h"
#include "DBEngine.h"
#include "Recordset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString searchSql = u"SELECT * From 檢字表 Where (字形=?) or (  ( \"組字字數\" > 0 ) And \"部件序二\" Like ?)"
                          u"  ORDER BY 部首筆畫排序,組字字數 DESC "_s;

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The main database, or a copy grown to rows rows; empty without a folder.
QString databaseWith(long rows)
{
    const QByteArray folder = qgetenv("GLYPHKEEP_BENCH_FOLDER");
    if (folder.isEmpty())
        return {};
    const QString source = QDir(QString::fromLocal8Bit(folder)).filePath(u"glyphkeep.mdb"_s);
    if (rows == 0)
        return source;
    static std::map<long, QString> grown;
    if (const auto found = grown.find(rows); found != grown.end())
        return found->second;
    const QString copy = QDir(scratch().path()).filePath(QStringLiteral("grown-%1.mdb").arg(rows));
    QFile::copy(source, copy);
    sqlite3 *db = nullptr;
    sqlite3_open(copy.toUtf8().constData(), &db);
    // Copies of the glyphs that hold none of the searched components and are
    // none of them, numbered past the originals.
    const QByteArray grow = "CREATE TEMP TABLE other AS SELECT * FROM 檢字表 WHERE 字形 NOT IN ('口', '木', '氵')"
                            " AND coalesce(部件序, '') || coalesce(部件序二, '') || coalesce(字根序, '')"
                            " || coalesce(字根序二, '') || coalesce(字根組, '') || coalesce(字根組二, '')"
                            " NOT GLOB '*[口木氵]*'";
    sqlite3_exec(db, grow.constData(), nullptr, nullptr, nullptr);
    for (;;) {
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM 檢字表", -1, &count, nullptr);
        sqlite3_step(count);
        const long have = long(sqlite3_column_int64(count, 0));
        sqlite3_finalize(count);
        if (have >= rows)
            break;
        const QByteArray add = QStringLiteral(
            "BEGIN;"
            "UPDATE other SET 編號 = 編號 + 1000000;"
            "INSERT INTO 檢字表 SELECT * FROM other LIMIT %1;"
            "COMMIT;").arg(rows - have).toUtf8();
        sqlite3_exec(db, add.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return grown.emplace(rows, copy).first->second;
}

// The rows of a search as the layer gives them: opened and read to the last.
void BM_ComponentSearch(benchmark::State &run, long rows, const QString &component)
{
    const QString file = databaseWith(rows);
    if (file.isEmpty()) {
        run.SkipWithError("GLYPHKEEP_BENCH_FOLDER is not set");
        return;
    }
    const QTemporaryDir cache;
    const auto database = dao::DBEngine(cache.path().toStdU16String()).OpenDatabase(file.toStdU16String());
    const QVariantList params{component, u"*"_s + component + u"*"_s};
    database->OpenRecordset(searchSql, params); // the first search makes the character index
    long found = 0;
    for (auto _ : run) {
        const auto records = database->OpenRecordset(searchSql, params);
        records->MoveLast();
        found = records->RecordCount();
    }
    run.counters["records"] = double(found);
}

// The in-memory reference: a component index of 部件序二, then each row
// found read whole by rowid, filtered and sorted by the query's order.
void BM_InMemoryComponentIndex(benchmark::State &run, long rows, const QString &component)
{
    const QString file = databaseWith(rows);
    if (file.isEmpty()) {
        run.SkipWithError("GLYPHKEEP_BENCH_FOLDER is not set");
        return;
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA mmap_size = 1073741824; BEGIN", nullptr, nullptr, nullptr);
    std::unordered_map<char16_t, std::vector<qint64>> index;
    sqlite3_stmt *all = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, 部件序二 FROM 檢字表", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(all, 1));
        const int length = sqlite3_column_bytes16(all, 1) / 2;
        std::vector<char16_t> seen(text, text + length);
        std::ranges::sort(seen);
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        for (char16_t c : seen)
            index[c].push_back(sqlite3_column_int64(all, 0));
    }
    sqlite3_finalize(all);
    sqlite3_stmt *byRowid = nullptr;
    sqlite3_prepare_v2(db, "SELECT 部首筆畫排序, 組字字數, * FROM 檢字表 WHERE rowid = ?", -1, &byRowid, nullptr);
    sqlite3_stmt *countOf = nullptr;
    sqlite3_prepare_v2(db, "SELECT 組字字數 FROM 檢字表 WHERE rowid = ?", -1, &countOf, nullptr);
    sqlite3_stmt *byGlyph = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM 檢字表 WHERE 字形 = ?", -1, &byGlyph, nullptr);
    const char16_t wanted = component.front().unicode();
    size_t found = 0;
    for (auto _ : run) {
        struct Row {
            qint64 order;
            qint64 count;
            std::vector<QVariant> values;
        };
        std::vector<Row> selected;
        std::vector<qint64> rowids = index[wanted];
        std::vector<qint64> glyphRows;
        sqlite3_bind_text16(byGlyph, 1, component.utf16(), int(component.size() * 2), SQLITE_STATIC);
        while (sqlite3_step(byGlyph) == SQLITE_ROW)
            glyphRows.push_back(sqlite3_column_int64(byGlyph, 0));
        sqlite3_reset(byGlyph);
        rowids.insert(rowids.end(), glyphRows.begin(), glyphRows.end());
        std::ranges::sort(rowids);
        rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
        for (qint64 rowid : rowids) {
            // The count filter first: only the rows kept are read whole.
            sqlite3_bind_int64(countOf, 1, rowid);
            const bool kept = sqlite3_step(countOf) == SQLITE_ROW && sqlite3_column_int64(countOf, 0) > 0;
            sqlite3_reset(countOf);
            if (!kept && std::ranges::find(glyphRows, rowid) == glyphRows.end())
                continue;
            sqlite3_bind_int64(byRowid, 1, rowid);
            if (sqlite3_step(byRowid) == SQLITE_ROW) {
                Row row{sqlite3_column_int64(byRowid, 0), sqlite3_column_int64(byRowid, 1), {}};
                const int columns = sqlite3_column_count(byRowid);
                for (int column = 2; column < columns; ++column) {
                    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(byRowid, column));
                    row.values.emplace_back(QString::fromUtf16(text, sqlite3_column_bytes16(byRowid, column) / 2));
                }
                selected.push_back(std::move(row));
            }
            sqlite3_reset(byRowid);
        }
        std::ranges::stable_sort(selected, [](const Row &a, const Row &b) {
            return a.order != b.order ? a.order < b.order : a.count > b.count;
        });
        found = selected.size();
        benchmark::DoNotOptimize(selected);
    }
    run.counters["records"] = double(found);
    sqlite3_finalize(byRowid);
    sqlite3_finalize(byGlyph);
    sqlite3_finalize(countOf);
    sqlite3_close(db);
}

void registerAll()
{
    for (const long rows : {0L, 100000L, 1000000L}) {
        for (const QString &component : {u"口"_s, u"木"_s, u"氵"_s}) {
            const std::string name = (rows ? std::to_string(rows) : std::string("default")) + "/"
                                     + component.toStdString();
            benchmark::RegisterBenchmark(("BM_ComponentSearch/" + name).c_str(), BM_ComponentSearch, rows, component)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_InMemoryComponentIndex/" + name).c_str(), BM_InMemoryComponentIndex,
                                         rows, component)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

const bool registered = (registerAll(), true);

} // namespace
