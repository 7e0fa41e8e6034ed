// Loads of the tree control as the tree windows do them, on the offscreen
// platform.
#include "TList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int largeTree = 30000;

// A derivation load with drawing deferred: a root row, opened, and under it
// result rows, every other one with a placeholder child that is filled when
// the user opens it; each row gets its font, number, kind and picture.
void loadDerivation(TList &tree, int rows)
{
    tree.setRedraw(false);
    tree.ClearRows();
    tree.AddRow(QStringLiteral("木"));
    tree.setRowFontName(0, QStringLiteral("標楷體"));
    tree.setRowData(0, -999999);
    tree.setRowTag(0, 0);
    tree.setRowExpanded(0, true);
    const QString fontName = QStringLiteral("標楷體外字集三");
    const QString text = QStringLiteral("林");
    while (tree.RowCount() < rows) {
        tree.AddRow(text, 0);
        const int result = tree.LastAddedRow();
        tree.setRowFontName(result, fontName);
        tree.setRowData(result, result);
        tree.setRowTag(result, 0);
        const bool node = result % 2 == 0;
        tree.setRowPicture(result, node ? tree.TreePicture64() : tree.TreePicture66());
        if (node)
            tree.AddRow(QString(), result);
    }
}

// Top-level rows, opened, each followed by two children (children of the last
// top-level row), as the variant windows list their groups.
void loadGroups(TList &tree, int rows)
{
    tree.setRedraw(false);
    tree.ClearRows();
    const QString text = QStringLiteral("林");
    const QString fontName = QStringLiteral("Qenli金文");
    while (tree.RowCount() < rows) {
        tree.AddRow(text);
        const int head = tree.LastAddedRow();
        tree.setRowPicture(head, tree.TreePicture17());
        tree.setRowExpanded(head, true);
        for (int member = 0; member < 2; ++member) {
            tree.AddRow(text, head);
            tree.setRowFontName(tree.LastAddedRow(), fontName);
            tree.setRowData(tree.LastAddedRow(), head);
        }
    }
}

// Turns drawing on and lets the tree lay out and paint.
void redrawn(TList &tree)
{
    tree.setRedraw(true);
    QApplication::processEvents();
}

void shown(TList &tree)
{
    tree.resize(400, 600);
    tree.show();
    redrawn(tree);
}

// A tree with a large derivation load, laid out and painted.
void shownWithLargeLoad(TList &tree)
{
    shown(tree);
    loadDerivation(tree, largeTree);
    redrawn(tree);
}

// Times loads with drawing deferred; the drawing after each is not timed.
void timeLoads(benchmark::State &state, void (*load)(TList &, int))
{
    TList tree;
    shown(tree);
    for (auto _ : state) {
        load(tree, largeTree);
        state.PauseTiming();
        redrawn(tree);
        state.ResumeTiming();
    }
    state.counters["rows"] = tree.RowCount();
}

void BM_DerivationLoadWithRedrawOff(benchmark::State &state)
{
    timeLoads(state, loadDerivation);
}
BENCHMARK(BM_DerivationLoadWithRedrawOff)->Unit(benchmark::kMillisecond);

void BM_GroupsLoadWithRedrawOff(benchmark::State &state)
{
    timeLoads(state, loadGroups);
}
BENCHMARK(BM_GroupsLoadWithRedrawOff)->Unit(benchmark::kMillisecond);

// The same derivation load followed by drawing the tree again and letting it
// lay out and paint.
void BM_DerivationLoadAndRedraw(benchmark::State &state)
{
    TList tree;
    shown(tree);
    for (auto _ : state) {
        loadDerivation(tree, largeTree);
        redrawn(tree);
    }
}
BENCHMARK(BM_DerivationLoadAndRedraw)->Unit(benchmark::kMillisecond);

// A whole derivation load as the component search runs it: drawing is turned
// on and pending events run whenever the tree holds 40, 90, 140, ... rows.
void BM_DerivationLoadWithRefreshPoints(benchmark::State &state)
{
    TList tree;
    shown(tree);
    const QString text = QStringLiteral("林");
    for (auto _ : state) {
        tree.setRedraw(false);
        tree.ClearRows();
        tree.AddRow(QStringLiteral("木"));
        tree.setRowExpanded(0, true);
        while (tree.RowCount() < largeTree) {
            tree.AddRow(text, 0);
            if ((tree.RowCount() + 10) % 50 == 0) {
                redrawn(tree);
                tree.setRedraw(false);
            }
        }
        redrawn(tree);
    }
}
BENCHMARK(BM_DerivationLoadWithRefreshPoints)->Unit(benchmark::kMillisecond);

// Opening a row near the top of a large tree: its children land in the middle
// and every row below them moves down.
void BM_AddRowUnderANonLastParent(benchmark::State &state)
{
    TList tree;
    shownWithLargeLoad(tree);
    tree.setRedraw(false);
    for (auto _ : state)
        tree.AddRow(QStringLiteral("森"), 1);
    tree.setRedraw(true);
}
BENCHMARK(BM_AddRowUnderANonLastParent)->Unit(benchmark::kMicrosecond);

// The font-size step of the main window on a large shown tree: the tree's
// size, then every row's size, with drawing on.
void BM_FontSizeStepOnEveryRow(benchmark::State &state)
{
    TList tree;
    shownWithLargeLoad(tree);
    float size = 12;
    for (auto _ : state) {
        size = size == 12 ? 14 : 12;
        tree.setTreeFontSize(size);
        for (int row = 0; row < tree.RowCount(); ++row)
            tree.setRowFontSize(row, size);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FontSizeStepOnEveryRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
