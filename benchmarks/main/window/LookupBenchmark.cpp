// A lookup by glyph with every glyph window closed: from Enter in the glyph
// box to the filled attribute boxes (wall time; the glyph is typed into the
// box before the timed step), beside its references in the same run: the
// bare lookup, which seeks the same row and sets the same boxes
// (BareGlyphLookup), typed into the same way, and the bare seek alone, the
// statement of the bare lookup reading the 19 fields of the row.
#include "BareGlyphLookup.h"
#include "MainWindowBoxes.h"
#include "ProgramFolder.h"
#include "SharedState.h"
#include "mdi漢字字形.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>

namespace {

const QString glyphs[] = {QStringLiteral("林"), QStringLiteral("口"), QStringLiteral("木")};

// Times the step alone, by the steady clock: the typing before it is left out
// without the cost of pausing the benchmark's timers, which read the CPU clock.
template<class Step>
void timed(benchmark::State &run, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    run.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_GlyphLookup(benchmark::State &run)
{
    SharedState state;
    mdi漢字字形 window(state, benchmarkProgramFolder());
    window.MDIForm_Load();
    const MainWindowBoxes boxes(window);
    size_t next = 0;
    for (auto _ : run) {
        boxes.txt字形->setText(glyphs[next++ % std::size(glyphs)]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        timed(run, [&] { QCoreApplication::sendEvent(boxes.txt字形, &enter); });
        benchmark::DoNotOptimize(boxes.txt編號->text());
    }
}
BENCHMARK(BM_GlyphLookup)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The texts of the main window's attribute boxes, in the order of the bar.
QStringList mainTexts(const MainWindowBoxes &boxes)
{
    QStringList shown;
    for (const QLineEdit *box : {boxes.txt編號, boxes.txt外字集, boxes.txt字形, boxes.txt總筆畫, boxes.txt部首,
                                 boxes.txt扣除部首筆畫, boxes.txt注音, boxes.txt內碼, boxes.txt倉頡碼, boxes.txt構字式,
                                 boxes.txt冊數, boxes.txt組字字數, boxes.txt組字字數含異寫})
        shown.append(box->text());
    return shown;
}

void enter(const MainWindowBoxes &boxes, const QString &glyph)
{
    boxes.txt字形->setText(glyph);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(boxes.txt字形, &enter);
}

void BM_BareGlyphLookupAndBoxes(benchmark::State &run)
{
    SharedState state;
    mdi漢字字形 window(state, benchmarkProgramFolder());
    window.MDIForm_Load();
    BareGlyphLookup bare(benchmarkProgramFolder() / "glyphkeep.mdb", window, state);
    // The reference shows what the main window shows.
    const MainWindowBoxes boxes(window);
    for (const QString &glyph : glyphs) {
        enter(boxes, glyph);
        bare.type(glyph);
        bare.lookUp();
        if (bare.texts() != mainTexts(boxes)) {
            run.SkipWithError("the bare lookup shows other texts than the main window");
            return;
        }
    }
    size_t next = 0;
    for (auto _ : run) {
        bare.type(glyphs[next++ % std::size(glyphs)]);
        timed(run, [&] { bare.lookUp(); });
        benchmark::DoNotOptimize(bare.number());
    }
}
BENCHMARK(BM_BareGlyphLookupAndBoxes)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BareGlyphLookup(benchmark::State &run)
{
    const std::string path = (benchmarkProgramFolder() / "glyphkeep.mdb").string();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA mmap_size = 1073741824; BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt *lookup = nullptr;
    sqlite3_prepare_v2(db, BareGlyphLookup::glyphRowSql, -1, &lookup, nullptr);
    size_t next = 0;
    for (auto _ : run) {
        const QString &glyph = glyphs[next++ % std::size(glyphs)];
        sqlite3_bind_text16(lookup, 1, glyph.utf16(), int(glyph.size() * 2), SQLITE_STATIC);
        if (sqlite3_step(lookup) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(lookup); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text16(lookup, column));
        }
        sqlite3_reset(lookup);
    }
    sqlite3_finalize(lookup);
    sqlite3_close(db);
}
BENCHMARK(BM_BareGlyphLookup)->Unit(benchmark::kMicrosecond);

} // namespace
