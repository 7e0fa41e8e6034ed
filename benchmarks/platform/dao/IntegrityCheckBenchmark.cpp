// The cost of the integrity check in an open. The reference is a bare open
// through the SQLite C API (read-only, file mapped, the header read); against
// it, an open through the engine whose check is remembered (the file is
// unchanged since it was found sound), and one that checks the file afresh
// (an empty cache folder each time). The file is the main database of
// GLYPHKEEP_BENCH_FOLDER when that is set (build/main with the default
// databases), else the benchmark glyph table of 100,000 rows.
#include "GlyphTableFile.h"

#include "DBEngine.h"
#include "Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

std::filesystem::path checkedFile()
{
    const QString folder = qEnvironmentVariable("GLYPHKEEP_BENCH_FOLDER");
    if (folder.isEmpty())
        return glyphtable::path();
    return std::filesystem::path(folder.toStdU16String()) / "glyphkeep.mdb";
}

void BM_BareSqliteOpen(benchmark::State &run)
{
    const std::filesystem::path file = checkedFile();
    for (auto _ : run) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db, "PRAGMA mmap_size = 1073741824; BEGIN; PRAGMA page_count", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_BareSqliteOpen)->Unit(benchmark::kMicrosecond);

void BM_OpenDatabaseCheckRemembered(benchmark::State &run)
{
    const std::filesystem::path file = checkedFile();
    const QTemporaryDir cache;
    const dao::DBEngine engine(cache.path().toStdU16String());
    engine.OpenDatabase(file)->Close(); // found sound once
    for (auto _ : run)
        engine.OpenDatabase(file)->Close();
}
BENCHMARK(BM_OpenDatabaseCheckRemembered)->Unit(benchmark::kMicrosecond);

void BM_OpenDatabaseCheckedAfresh(benchmark::State &run)
{
    const std::filesystem::path file = checkedFile();
    for (auto _ : run) {
        run.PauseTiming();
        const QTemporaryDir cache;
        const dao::DBEngine engine(cache.path().toStdU16String());
        run.ResumeTiming();
        engine.OpenDatabase(file)->Close();
    }
}
BENCHMARK(BM_OpenDatabaseCheckedAfresh)->Unit(benchmark::kMillisecond);

} // namespace
