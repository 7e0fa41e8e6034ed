// Start-up of the main window to its first shown frame and closed again,
// beside a bare QMainWindow started the same way.
#include "ProgramFolder.h"
#include "SharedState.h"
#include "mdi漢字字形.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_BareMainWindow(benchmark::State &run)
{
    for (auto _ : run) {
        QMainWindow window;
        window.show();
        QApplication::processEvents();
        window.close();
    }
}
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond);

void BM_GlyphkeepStartup(benchmark::State &run)
{
    const auto folder = benchmarkProgramFolder();
    for (auto _ : run) {
        SharedState state;
        mdi漢字字形 window(state, folder);
        window.MDIForm_Load();
        QApplication::processEvents();
        window.close();
    }
}
BENCHMARK(BM_GlyphkeepStartup)->Unit(benchmark::kMillisecond);

} // namespace
