// The Writer conversion item clicked in the office, from the office's
// dispatcher until glyphoffice, which the office starts on the document, has
// made the converted copy and ended; against the same conversion run in this
// process over its own bridge to the office (no program to start, no
// connection to make), and, interleaved round by round with the click, against
// a bare UNO client (bare_writer_client) started on the same document to do
// the same document work.
#include "HelperProcesses.h"
#include "LoApplication.h"
#include "LoCommandBarControl.h"
#include "LoDocumentCore.h"
#include "NewDocument.h"
#include "OutsideOffice.h"
#include "Uno.h"
#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/WordAddin.h"
#include "office/TextDocument.h"

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>

#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace css;
using office::HostKind;
using office::libreoffice::LoApplication;

namespace {

// The office and a saved Writer document with one formula.
struct Bench {
    OutsideOffice outside{GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT};
    QTemporaryDir documents;
    LoApplication writer{outside.office.context(), HostKind::Word};
    uno::Reference<frame::XModel> model = newDocument(outside.office, HostKind::Word, true);
    std::shared_ptr<office::TextDocument> document;

    Bench()
    {
        writer.SetVisible(false);
        document = std::dynamic_pointer_cast<office::TextDocument>(writer.documentOf(model));
        document->SaveAs(documents.path() + QStringLiteral("/report.docx"), office::WordOpenXmlFormat);
    }

    // The formula again (a run writes its resolution back into the source),
    // and no copy of an earlier run open.
    void reset()
    {
        for (const auto& open : writer.Documents())
            if (open != document)
                open->Close();
        document->Content()->Content()->SetText(QStringLiteral("甲 ") + formulas::tree + QStringLiteral(" 乙"));
        document->Save();
    }

    // The conversion item through the office's dispatcher, until the
    // glyphoffice it started has ended.
    void click()
    {
        dispatcher->executeDispatch(frame, itemUrl, "", 0, {});
        waitForHelpers(outside.office.pid());
    }

private:
    const rtl::OUString itemUrl = office::libreoffice::toOUString(office::libreoffice::LoCommandBarControl::commandUrl(
        glyphoffice::onActionText(HostKind::Word), glyphoffice::ToolsBarName, glyphoffice::ToolItems[0].tag));
    const uno::Reference<frame::XDispatchProvider> frame{model->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW};
    const uno::Reference<frame::XDispatchHelper> dispatcher = frame::DispatchHelper::create(outside.office.context());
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

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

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
