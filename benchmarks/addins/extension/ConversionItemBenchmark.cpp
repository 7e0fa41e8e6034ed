// The Writer conversion item clicked in the office, from the office's
// dispatcher until glyphoffice, which the office starts on the document, has
// made the converted copy and ended; against the same conversion run in this
// process over its own bridge to the office (no program to start, no
// connection to make).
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

#include <benchmark/benchmark.h>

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

    // The formula again (a run writes its resolution back into the source).
    void reset()
    {
        document->Content()->Content()->SetText(QStringLiteral("甲 ") + formulas::tree + QStringLiteral(" 乙"));
        document->Save();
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
    const auto url = office::libreoffice::toOUString(office::libreoffice::LoCommandBarControl::commandUrl(
        glyphoffice::onActionText(HostKind::Word), glyphoffice::ToolsBarName, glyphoffice::ToolItems[0].tag));
    const uno::Reference<frame::XDispatchProvider> frame(b.model->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
    const auto dispatcher = frame::DispatchHelper::create(b.outside.office.context());
    for (auto _ : state) {
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
        dispatcher->executeDispatch(frame, url, "", 0, {});
        waitForHelpers(b.outside.office.pid());
    }
}
BENCHMARK(BM_ConversionItemClicked)->Unit(benchmark::kMillisecond);

} // namespace
