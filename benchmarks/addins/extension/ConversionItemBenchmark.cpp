// The Writer conversion item clicked in the office, from the office's
// dispatcher until glyphoffice, which the office starts on the document, has
// made the converted copy and ended; against the same conversion run in this
// process over its own bridge to the office (no program to start, no
// connection to make), and, interleaved round by round with the click, against
// a bare UNO client (bare_writer_client) started on the same document to do
// the same document work.
#include "ClickedDocument.h"
#include "RoundFigures.h"
#include "glyphoffice/WordAddin.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <vector>

using namespace css;
using office::HostKind;
using office::libreoffice::LoApplication;

namespace {

// The office and a saved Writer document with one formula, hidden as a
// batch office keeps its documents.
struct Bench : ClickedDocument {
    Bench() : ClickedDocument(Display::None, QStringLiteral("report.docx")) {}

    void reset() { ClickedDocument::reset(formulas::tree); }

    // The item clicked, until the glyphoffice it started has ended.
    void click()
    {
        ClickedDocument::click();
        waitForHelpers(outside.office.pid());
    }
};

Bench& bench()
{
    static Bench running;
    return running;
}

void BM_ConversionInThisProcess(benchmark::State& state)
{
    auto& b = bench();
    WordAddin addin(ConversionEnvironment::standard()); // the registry and folders of the office's environment
    for (auto _ : state) {
        state.PauseTiming();
        b.reset();
        b.writer.Activate(b.model);
        state.ResumeTiming();
        addin.ConvertExpToGlyph(b.writer);
    }
}
BENCHMARK(BM_ConversionInThisProcess)->Unit(benchmark::kMillisecond);

void BM_ConversionItemClicked(benchmark::State& state)
{
    auto& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
        b.click();
    }
}
BENCHMARK(BM_ConversionItemClicked)->Unit(benchmark::kMillisecond);

using namespace roundFigures;

// The bare client's document work on the benchmark's document, from its start
// to its end, in ms.
double bareClientRun(Bench& b)
{
    const auto start = Clock::now();
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(QStringLiteral(BARE_WRITER_CLIENT),
                 {b.outside.office.pipeName(), b.document->FullName(),
                  QString::fromStdU16String((b.outside.folders.programFolder() / "glyphkeep.mdb").u16string())});
    client.waitForFinished(60000);
    const double taken = millisecondsSince(start);
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw std::runtime_error("the bare client failed");
    return taken;
}

// Round by round: the bare client, then the click, each on the document as
// it was. The time is the click's; bare_ms the reference's median, ratio the
// click's median over it.
void BM_ConversionItemClickedBesideBareClient(benchmark::State& state)
{
    auto& b = bench();
    std::vector<double> clicks;
    std::vector<double> bares;
    for (auto _ : state) {
        b.reset();
        bares.push_back(bareClientRun(b));
        b.reset();
        const auto start = Clock::now();
        b.click();
        clicks.push_back(millisecondsSince(start));
        state.SetIterationTime(clicks.back() / 1000.0);
    }
    state.counters["click_ms"] = median(clicks);
    state.counters["bare_ms"] = median(bares);
    state.counters["ratio"] = median(clicks) / median(bares);
}
BENCHMARK(BM_ConversionItemClickedBesideBareClient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace
