// The first candidate dialog on screen after the Writer conversion item is
// clicked: a document shown on the display of the environment (run it on an X
// server with a window manager, DISPLAY set), whose one formula matches only
// by its components, so that glyphoffice asks. The time runs from the
// office's dispatcher until a window of glyphoffice is mapped (xdotool); then
// the program is ended and the next round waits for it.
#include "ClickedDocument.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>

namespace {

// The process id of the glyphoffice window mapped on the display; 0 while
// there is none.
qint64 shownDialogProgram()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                             QStringLiteral("glyphoffice"), QStringLiteral("getwindowpid")});
    search.waitForFinished();
    return search.exitCode() == 0 ? search.readAllStandardOutput().trimmed().split('\n').first().toLongLong() : 0;
}

void BM_FirstDialogShown(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return state.SkipWithError("no display: run on an X server with DISPLAY set");
    static ClickedDocument b(ClickedDocument::Display::Kept, QStringLiteral("asks.docx"));
    for (auto _ : state) {
        b.reset(formulas::sequence);
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(30);
        b.click();
        qint64 program = 0;
        while (!(program = shownDialogProgram()) && std::chrono::steady_clock::now() < deadline) {
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!program)
            return state.SkipWithError("no dialog came");
        ::kill(pid_t(program), SIGTERM);
        waitForHelpers(b.outside.office.pid());
    }
}
BENCHMARK(BM_FirstDialogShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
