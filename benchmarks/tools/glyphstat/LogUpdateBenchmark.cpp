// The log viewer's update of a log of 10,000 entries against the main
// database of GLYPHKEEP_BENCH_FOLDER (build/main with the default databases):
// half of the entries are formulas of its glyphs, which the update drops,
// half formulas that it does not resolve. The reference in the same run
// reads the log and writes it back whole (through a temporary file and a
// rename, as the update does).
#include "glyphoffice/FormulaResolver.h"
#include "DBEngine.h"
#include "Database.h"
#include "FormulaIndex.h"
#include "LockedFile.h"
#include "LogUpdate.h"
#include "MissingLogFile.h"
#include "Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int entries = 10000;

std::filesystem::path programFolder()
{
    return qEnvironmentVariable("GLYPHKEEP_BENCH_FOLDER").toStdU16String();
}

// Formulas of the glyphs of kinds 1 to 3 that a log can hold, as the office
// add-in writes them.
QStringList resolvedFormulas(int count)
{
    const auto database = dao::DBEngine().OpenDatabase(programFolder() / "glyphkeep.mdb");
    const auto rows = database->OpenRecordset(u"SELECT 連接符號, 部件序 FROM 檢字表 WHERE 連接符號 BETWEEN 1 AND 3"_s);
    QStringList formulas;
    for (; !rows->Eof() && formulas.size() < count; rows->MoveNext()) {
        const QString formula = FormulaResolver::BuildFormulaText({}, rows->Fields(u"連接符號"_s).toInt(),
                                                                 rows->Fields(u"部件序"_s).toString());
        if (missinglog::fits(formula)) // written in code page 950, as in a log
            formulas.append(formula);
    }
    rows->Close();
    database->Close();
    return formulas;
}

// The log's bytes: resolved and unresolved entries in turn.
const QByteArray &logBytes()
{
    static const QByteArray bytes = [] {
        const QStringList resolved = resolvedFormulas(entries / 2);
        QByteArray file;
        for (int i = 0; i < entries; ++i) {
            const QString entry = i % 2 == 0 && i / 2 < resolved.size()
                                      ? resolved[i / 2]
                                      : u"木"_s + QChar(0xF6A4) + u"目"_s + QString::number(i);
            file += missinglog::entryLine(entry);
        }
        return file;
    }();
    return bytes;
}

class LogFolder {
public:
    std::filesystem::path file() const { return std::filesystem::path(dir.path().toStdU16String()) / "usrglyf.txt"; }
    void write() const
    {
        QFile out(QString::fromStdU16String(file().u16string()));
        out.open(QIODevice::WriteOnly);
        out.write(logBytes());
    }

private:
    QTemporaryDir dir;
};

bool haveDatabase(benchmark::State &state)
{
    if (!programFolder().empty() && std::filesystem::exists(programFolder() / "glyphkeep.mdb"))
        return true;
    state.SkipWithError("GLYPHKEEP_BENCH_FOLDER names no folder with glyphkeep.mdb");
    return false;
}

void BM_ReadAndRewriteLog(benchmark::State &state)
{
    if (!haveDatabase(state))
        return;
    const LogFolder folder;
    folder.write();
    for (auto _ : state)
        lockedfile::update(folder.file(), [](QByteArray &) { return true; });
}
BENCHMARK(BM_ReadAndRewriteLog)->Unit(benchmark::kMillisecond);

void BM_UpdateLog(benchmark::State &state)
{
    if (!haveDatabase(state))
        return;
    const LogFolder folder;
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.write();
        state.ResumeTiming();
        FormulaIndex index(programFolder());
        left = logUpdate::updateLog(folder.file(), [&index](const QString &entry) { return index.EntryInDatabase(entry); });
    }
    state.counters["left"] = left;
}
BENCHMARK(BM_UpdateLog)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
