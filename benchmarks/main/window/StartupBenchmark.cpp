// Start-up of the main window on the fixture databases, to its first shown
// frame and closed again, beside a bare QMainWindow started the same way.
#include "FixtureDatabases.h"
#include "SharedState.h"
#include "mdi漢字字形.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::filesystem::path fixtureFolder()
{
    static QTemporaryDir dir;
    static const bool built = [] {
        fixtures::buildDatabases(dir.path().toStdU16String(),
                                 {{QStringLiteral("glyphkeep.mdb"), fixtures::fixtureText(QStringLiteral("rows/base-main.sql"))}});
        return true;
    }();
    (void)built;
    return dir.path().toStdU16String();
}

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
    const auto folder = fixtureFolder();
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
