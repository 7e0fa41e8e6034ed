// The component search's whole load with the default options, from Enter in
// the query box to the last row in the tree, beside the same SQL run bare on
// the engine (opened and read to its last row) in the same run: on the
// benchmark folder, and on generated tables of 100,000 and 1,000,000 glyphs,
// where the results grow with the table (about one glyph in fifteen), so
// that a fill linear in its rows keeps its time per row.
#include "Database.h"
#include "DerivationQuery.h"
#include "GeneratedGlyphFolder.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SettingsTables.h"
#include "SharedState.h"
#include "StructureWindows.h"
#include "TList.h"
#include "mdi漢字字形.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The main window with the options of a first run: variant-written
// components, levels listed, every regular-script glyph; and the component
// search window open.
struct SearchWindow {
    explicit SearchWindow(const std::filesystem::path &folder = benchmarkProgramFolder())
        : main(state, folder)
    {
        installStructureWindows(main);
        main.MDIForm_Load();
        main.menuItem(u"mnu_字形孳乳包含異寫部件"_s)->setChecked(true);
        main.runMenuCommand(u"mnu_字形孳乳逐級列出單一部件"_s);
        main.chooseGlyphSet(u"mnu_楷書"_s);
        main.openChildWindow(windowKind::derivation);
        QWidget *window = main.mdiArea()->findChild<QWidget *>(u"frm字形孳乳"_s);
        queryBox = window->findChild<QLineEdit *>(u"txt構字式"_s);
        tree = window->findChild<TList *>(u"tree字形樹狀結構"_s);
        statusLine = main.findChild<QLineEdit *>(u"txt狀態"_s);
    }

    void search(const QString &query)
    {
        queryBox->setText(query);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(queryBox, &enter);
    }

    // The SQL the load runs, opened and read to its last row.
    long bareQuery(const QString &query)
    {
        const DerivationOptions options =
            derivationOptions([this](const QString &item) { return main.isChecked(item); },
                              optionSetting(state.settings, Option::逐級列出));
        const DerivationSearch search = DerivationQuery(state).wholeLoad(query, options);
        const auto records = (state.*search.script->database)->OpenRecordset(search.sql, search.params);
        records->MoveLast();
        return records->RecordCount();
    }

    // The status line shown the progress of `records` records, one text per
    // whole percent as a load shows it, from the text a load starts with.
    void showProgress(long records)
    {
        statusLine->setText(u"字形載入中  ......        , 欲中斷請按 Esc 鍵"_s);
        for (long record = 0; record < records; ++record) {
            const qint64 percent = qint64(std::nearbyint(100.0 * double(record) / double(records)));
            const QString text = u"字形載入已完成 "_s + QString::number(percent) + u" % , 欲中斷請按 Esc 鍵"_s;
            if (text != statusLine->text())
                statusLine->setText(text);
        }
    }

    SharedState state;
    mdi漢字字形 main;
    QLineEdit *queryBox = nullptr;
    TList *tree = nullptr;
    QLineEdit *statusLine = nullptr;
};

// Lets the window do all it was asked to: lay out what changed, then paint
// it (the layout asks for the paint, which runs in a later pass).
void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// The processor time of the calling thread, in nanoseconds: on a busy
// machine the wall-clock figures also hold the time the thread waited for a
// processor (its own, or one for the painter's helper threads).
qint64 threadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Times loads of the query in the window, each from a window that has drawn
// all it was asked to (as when the user presses Enter) to the last row in
// the tree; then, apart, the paint of the filled tree that follows when the
// program waits, the bare query, and the status line's progress texts set
// alone. Reports them all.
void timeLoads(benchmark::State &run, SearchWindow &window, const QString &query)
{
    QElapsedTimer clock;
    qint64 loadNanoseconds = 0;
    qint64 paintNanoseconds = 0;
    qint64 queryNanoseconds = 0;
    qint64 statusNanoseconds = 0;
    qint64 loadProcessorNanoseconds = 0;
    qint64 queryProcessorNanoseconds = 0;
    long records = 0;
    for (auto _ : run) {
        run.PauseTiming();
        settle();
        run.ResumeTiming();
        qint64 processor = threadNanoseconds();
        clock.start();
        window.search(query);
        loadNanoseconds += clock.nsecsElapsed();
        loadProcessorNanoseconds += threadNanoseconds() - processor;

        run.PauseTiming();
        clock.start();
        settle();
        paintNanoseconds += clock.nsecsElapsed();
        processor = threadNanoseconds();
        clock.start();
        records = window.bareQuery(query);
        queryNanoseconds += clock.nsecsElapsed();
        queryProcessorNanoseconds += threadNanoseconds() - processor;
        clock.start();
        window.showProgress(records);
        statusNanoseconds += clock.nsecsElapsed();
        run.ResumeTiming();
    }
    const double iterations = double(run.iterations());
    const int rows = window.tree->RowCount();
    run.counters["records"] = double(records);
    run.counters["rows"] = rows;
    run.counters["load_ms"] = double(loadNanoseconds) / iterations / 1e6;
    run.counters["paint_ms"] = double(paintNanoseconds) / iterations / 1e6;
    run.counters["query_ms"] = double(queryNanoseconds) / iterations / 1e6;
    run.counters["status_ms"] = double(statusNanoseconds) / iterations / 1e6;
    // The load per unit of query time, and per row of the tree.
    run.counters["load_per_query"] = double(loadNanoseconds) / double(queryNanoseconds);
    run.counters["load_per_query_cpu"] = double(loadProcessorNanoseconds) / double(queryProcessorNanoseconds);
    run.counters["load_us_per_row"] = double(loadNanoseconds) / iterations / 1e3 / std::max(rows, 1);
}

void BM_WholeLoadBesideBareQuery(benchmark::State &run, const QString &query)
{
    SearchWindow window;
    timeLoads(run, window, query);
}
BENCHMARK_CAPTURE(BM_WholeLoadBesideBareQuery, 口, u"口"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeLoadBesideBareQuery, 木, u"木"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeLoadBesideBareQuery, 氵, u"氵"_s)->Unit(benchmark::kMillisecond);

void BM_WholeLoadOnGeneratedTable(benchmark::State &run)
{
    SearchWindow window(generatedGlyphFolder(int(run.range(0))));
    window.search(u"口"_s); // the first search makes the character index
    timeLoads(run, window, u"口"_s);
}
BENCHMARK(BM_WholeLoadOnGeneratedTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The character indexes of the generated tables stay with the run.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
