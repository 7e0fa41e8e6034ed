// A lookup by glyph with every glyph window closed: from Enter in the glyph
// box to the filled attribute boxes.
#include "ProgramFolder.h"
#include "SharedState.h"
#include "mdi漢字字形.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_GlyphLookup(benchmark::State &run)
{
    SharedState state;
    mdi漢字字形 window(state, benchmarkProgramFolder());
    window.MDIForm_Load();
    const QString glyphs[] = {QStringLiteral("林"), QStringLiteral("口"), QStringLiteral("木")};
    size_t next = 0;
    for (auto _ : run) {
        window.txt字形->setText(glyphs[next++ % std::size(glyphs)]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(window.txt字形, &enter);
        benchmark::DoNotOptimize(window.txt編號->text());
    }
}
BENCHMARK(BM_GlyphLookup)->Unit(benchmark::kMicrosecond);

} // namespace
