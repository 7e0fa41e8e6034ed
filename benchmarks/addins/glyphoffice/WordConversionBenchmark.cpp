// The Word converter on the in-memory host: a main text of 1,000 formulas
// among running text, converted in characters mode against a 20,000-glyph
// table (most formulas exact extension codes, every tenth a regular glyph
// written back into the source, every tenth a missing formula that goes to
// the log), against the bare reference: the same text read once and the same
// 1,000 replacements (and write-backs) made through the host's ranges with no
// lookup. Finding each formula in the text and looking it up, alone, is
// timed against the scan that only finds the formulas. "per_formula" is
// the time of one formula.
#include "CandidateChooser.h"
#include "FixtureDatabases.h"
#include "FontCvtBitmap.h"
#include "GeneratedGlyphs.h"
#include "glyphoffice/GlyphPictureWriter.h"
#include "MissingCharacterLog.h"
#include "glyphoffice/FormulaResolver.h"
#include "FormulaExtent.h"
#include "glyphoffice/WordRangeConverter.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/HostTable.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/TextDocumentBuilder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace office;
using namespace office::memory;

namespace {

constexpr int formulaCount = 1000;
constexpr int glyphCount = 20000;

using generatedGlyphs::NoChoice;

struct Folders {
    Folders()
    {
        fixtures::buildDatabase(program.path().toStdU16String(), u"glyphkeep.mdb"_s,
                                fixtures::fixtureText(u"rows/conversion-main.sql"_s)
                                    // written as one of the extension codes
                                    + generatedGlyphs::rows(glyphCount, u"char(57344 + i % 6000)"_s, u"1 + i % 8"_s));
    }
    QTemporaryDir program;
    QTemporaryDir windows;
};

const Folders &folders()
{
    static const Folders shared;
    return shared;
}

QString formula(int k)
{
    return generatedGlyphs::formula(k, glyphCount);
}

QString documentText()
{
    QString text;
    for (int k = 0; k < formulaCount; ++k)
        text += u"這是一段正文的文字，其中有一個構字式"_s + formula(k) + u"，後面還有一些說明。\r"_s;
    return text;
}

struct Pair {
    MemoryApplication app{WordHostName};
    std::shared_ptr<MemoryTextDocument> copy;
    std::shared_ptr<MemoryTextDocument> source;
    Pair()
    {
        static const QString text = documentText();
        source = app.show(TextDocumentBuilder().text(text).build());
        copy = app.show(TextDocumentBuilder().text(text).build());
    }
};

void BM_WordConversion(benchmark::State &state)
{
    MissingCharacterLog log(folders().windows.path().toStdU16String());
    NoChoice chooser;
    FormulaResolver resolver(folders().program.path().toStdU16String(), log, chooser);
    FontCvtBitmap renderer;
    GlyphPictureWriter pictures(std::nullopt, renderer);
    for (auto _ : state) {
        state.PauseTiming();
        Pair pair;
        log.startRun();
        state.ResumeTiming();
        WordRangeConverter converter(pair.app, *pair.copy, WordConversion::Characters, resolver, pictures,
                                     glyphoffice::driverOf(office::HostKind::Word).candidateStep);
        converter.ConvertRange(*pair.copy->Content(), *pair.source->Content());
    }
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WordConversion)->Unit(benchmark::kMillisecond);

// The same replacements with no lookup: every formula becomes one character,
// every tenth also in the source.
void BM_BareHostEdits(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Pair pair;
        state.ResumeTiming();
        Story &copy = *pair.copy->Content();
        Story &source = *pair.source->Content();
        const QString text = copy.Text();
        source.Text();
        int from = 0;
        int shrink = 0;
        int k = 0;
        while (const auto found = formulaExtent::findFormula(text, from, formulaExtent::Search::Formulas)) {
            const int length = found->end - found->start;
            const auto range = copy.Range(found->start - shrink, found->end - shrink);
            range->Format();
            range->SetText(u"林"_s);
            range->SetFontName(u"標楷體外字集一"_s);
            if (k++ % 10 == 5)
                source.Range(found->start, found->end)->SetText(u"林"_s);
            shrink += length - 1;
            from = found->end;
        }
    }
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareHostEdits)->Unit(benchmark::kMillisecond);

void BM_FindAndLookUpAlone(benchmark::State &state)
{
    MissingCharacterLog log(folders().windows.path().toStdU16String());
    NoChoice chooser;
    FormulaResolver resolver(folders().program.path().toStdU16String(), log, chooser);
    const QString text = documentText();
    for (auto _ : state) {
        log.startRun();
        int from = 0;
        int written = 0;
        while (const auto found = formulaExtent::findFormula(text, from, formulaExtent::Search::Formulas)) {
            const QString item = text.mid(found->start, found->end - found->start);
            const formulaExtent::Key key = formulaExtent::keyOfFormula(item);
            written += resolver.resolve(item, key.kind, key.body).writes();
            from = found->end;
        }
        benchmark::DoNotOptimize(written);
    }
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindAndLookUpAlone)->Unit(benchmark::kMillisecond);

void BM_ScanAlone(benchmark::State &state)
{
    const QString text = documentText();
    for (auto _ : state) {
        int from = 0;
        int found = 0;
        while (const auto formula = formulaExtent::findFormula(text, from, formulaExtent::Search::Formulas)) {
            found += formulaExtent::keyOfFormula(text.mid(formula->start, formula->end - formula->start)).kind;
            from = formula->end;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
