// The formula analysis on a 100,000-row glyph table, for typed formulas that
// resolve at each stage, beside the one-character lookup by 字形; and for
// each typed formula its bare reference (BareFormulaAnalysis), the same
// searches through SQLite alone.
#include "BareFormulaAnalysis.h"
#include "FormulaAnalysis.h"
#include "FormulaTableFolder.h"
#include "SharedState.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

SharedState &openState()
{
    static const std::unique_ptr<SharedState> state = [] {
        auto opened = std::make_unique<SharedState>();
        opened->OpenDatabases(formulatable::folder());
        opened->LoadConnectionSymbols(*opened->OpenSharedRecordsets());
        return opened;
    }();
    return *state;
}

void BM_AnalyseFormula(benchmark::State &run)
{
    const formulatable::TypedFormula &typed = formulatable::typedFormula(int(run.range(0)));
    run.SetLabel(typed.stage);
    SharedState &state = openState();
    if (AnalyseFormula(state, typed.text).number != typed.number) {
        run.SkipWithError("the typed text does not resolve as the table was built");
        return;
    }
    for (auto _ : run)
        benchmark::DoNotOptimize(AnalyseFormula(state, typed.text));
}
BENCHMARK(BM_AnalyseFormula)->DenseRange(0, formulatable::stageCount - 1)->Unit(benchmark::kMicrosecond);

// From the first formula on: a single character is one search by 字形.
void BM_BareAnalyseFormula(benchmark::State &run)
{
    const formulatable::TypedFormula &typed = formulatable::typedFormula(int(run.range(0)));
    run.SetLabel(typed.stage);
    BareFormulaAnalysis bare(formulatable::folder() / "glyphkeep.mdb", openState(), typed.text);
    if (bare.run() != typed.number) {
        run.SkipWithError("the bare searches do not find what the analysis finds");
        return;
    }
    for (auto _ : run)
        benchmark::DoNotOptimize(bare.run());
}
BENCHMARK(BM_BareAnalyseFormula)->DenseRange(1, formulatable::stageCount - 1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
