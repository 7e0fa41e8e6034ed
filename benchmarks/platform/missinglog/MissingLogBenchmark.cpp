// A missing-character log of 10,000 formulas: loading it at the first need of
// a conversion run, and looking a formula up in it. References in the same
// run: reading the file's bytes alone, and comparing two equal strings.
#include "MissingCharacterLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int entries = 10000;

QString formula(int i)
{
    // Components around a join symbol, as the office add-in logs them.
    return QStringLiteral("木") + QChar(0xF6A4) + QStringLiteral("目") + QString::number(i);
}

class LogFolder {
public:
    LogFolder()
    {
        QFile out(dir.path() + "/usrglyf.txt");
        out.open(QIODevice::WriteOnly);
        MissingCharacterLog log(path());
        for (int i = 0; i < entries; ++i)
            log.add(formula(i));
        log.SaveMissingLog();
    }
    std::filesystem::path path() const { return dir.path().toStdU16String(); }

private:
    QTemporaryDir dir;
};

void ReadFileBytes(benchmark::State &state)
{
    const LogFolder folder;
    const QString name = QString::fromStdU16String((folder.path() / "usrglyf.txt").u16string());
    for (auto _ : state) {
        QFile in(name);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(in.readAll());
    }
}
BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);

void LoadMissingLog(benchmark::State &state)
{
    const LogFolder folder;
    MissingCharacterLog log(folder.path());
    for (auto _ : state) {
        log.LoadMissingLog();
        benchmark::DoNotOptimize(log.count());
    }
    if (log.count() != entries)
        state.SkipWithError("the log did not load whole");
}
BENCHMARK(LoadMissingLog)->Unit(benchmark::kMillisecond);

void CompareTwoStrings(benchmark::State &state)
{
    const QString a = formula(entries / 2);
    const QString b = formula(entries / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(CompareTwoStrings);

void IsInMissingLog(benchmark::State &state)
{
    const LogFolder folder;
    MissingCharacterLog log(folder.path());
    log.LoadMissingLog();
    const QString present = formula(entries / 2);
    const QString absent = formula(entries + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(log.IsInMissingLog(present));
        benchmark::DoNotOptimize(log.IsInMissingLog(absent));
    }
}
BENCHMARK(IsInMissingLog);

} // namespace

BENCHMARK_MAIN();
