// The first candidate dialog on screen after the Writer conversion item is
// clicked: a document shown on the display of the environment (run it on an X
// server with a window manager, DISPLAY set), whose one formula matches only
// by its components, so that glyphoffice asks. The time runs from the
// office's dispatcher until a window of glyphoffice is mapped (xdotool); then
// the dialog is answered with Escape and the round waits for the run's end.
// The office keeps its glyphoffice: the first round starts it (first_ms), the
// others find it waiting (warm_ms, their median).
#include "ClickedDocument.h"
#include "RoundFigures.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace roundFigures;

// The glyphoffice window mapped on the display; "" while there is none.
QString shownDialog()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("glyphoffice")});
    search.waitForFinished();
    return search.exitCode() == 0 ? QString::fromLatin1(search.readAllStandardOutput().trimmed().split('\n').first()) : QString();
}

// The dialog answered as a user leaving the formula as it is.
void escape(const QString& window)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                                  QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape")});
}

void BM_FirstDialogShown(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return state.SkipWithError("no display: run on an X server with DISPLAY set");
    static ClickedDocument b(ClickedDocument::Display::Kept, QStringLiteral("asks.docx"));
    std::vector<double> rounds;
    for (auto _ : state) {
        b.reset(formulas::sequence);
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::seconds(30);
        const auto run = b.startClick();
        QString dialog;
        while ((dialog = shownDialog()).isEmpty() && Clock::now() < deadline) {
        }
        rounds.push_back(millisecondsSince(start));
        state.SetIterationTime(rounds.back() / 1000.0);
        if (dialog.isEmpty())
            return state.SkipWithError("no dialog came");
        escape(dialog);
        if (!run->finishes(std::chrono::seconds(60)))
            return state.SkipWithError("the run did not end after the dialog");
    }
    state.counters["first_ms"] = rounds.front();
    state.counters["warm_ms"] = median(std::vector<double>(rounds.begin() + 1, rounds.end()));
}
BENCHMARK(BM_FirstDialogShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
