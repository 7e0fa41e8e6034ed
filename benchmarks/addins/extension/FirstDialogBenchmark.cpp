// The first candidate dialog on screen after the Writer conversion item is
// clicked: a document shown on the display of the environment (run it on an X
// server with a window manager, DISPLAY set), whose one formula matches only
// by its components, so that glyphoffice asks. The time runs from the
// office's dispatcher until a window of glyphoffice is mapped (xdotool); then
// the program is ended and the next round waits for it.
#include "HelperProcesses.h"
#include "LoApplication.h"
#include "LoCommandBarControl.h"
#include "NewDocument.h"
#include "OutsideOffice.h"
#include "Uno.h"
#include "glyphoffice/ButtonTables.h"
#include "office/TextDocument.h"

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>

#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>

using namespace css;
using office::HostKind;
using office::libreoffice::LoApplication;

namespace {

struct Bench {
    OutsideOffice outside{GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT, OutsideOffice::Display::Kept};
    QTemporaryDir documents;
    LoApplication writer{outside.office.context(), HostKind::Word};
    uno::Reference<frame::XModel> model = newDocument(outside.office, HostKind::Word, false);
    std::shared_ptr<office::TextDocument> document;

    Bench()
    {
        writer.SetVisible(true);
        document = std::dynamic_pointer_cast<office::TextDocument>(writer.documentOf(model));
        document->SaveAs(documents.path() + QStringLiteral("/asks.docx"), office::WordOpenXmlFormat);
    }

    // The formula that asks, and no copy of an earlier round open.
    void reset()
    {
        for (const auto& open : writer.Documents())
            if (open != document)
                open->Close();
        document->Content()->Content()->SetText(QStringLiteral("甲 ") + formulas::sequence + QStringLiteral(" 乙"));
        document->Save();
    }

    void click()
    {
        dispatcher->executeDispatch(frame, itemUrl, "", 0, {});
    }

private:
    const rtl::OUString itemUrl = office::libreoffice::toOUString(office::libreoffice::LoCommandBarControl::commandUrl(
        glyphoffice::onActionText(HostKind::Word), glyphoffice::ToolsBarName, glyphoffice::ToolItems[0].tag));
    const uno::Reference<frame::XDispatchProvider> frame{model->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW};
    const uno::Reference<frame::XDispatchHelper> dispatcher = frame::DispatchHelper::create(outside.office.context());
};

// The process id of the glyphoffice window mapped on the display; 0 while
// there is none.
qint64 shownDialogProgram()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                             QStringLiteral("glyphoffice"), QStringLiteral("getwindowpid")});
    search.waitForFinished();
    return search.exitCode() == 0 ? search.readAllStandardOutput().trimmed().split('\n').first().toLongLong() : 0;
}

void BM_FirstDialogShown(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return state.SkipWithError("no display: run on an X server with DISPLAY set");
    static Bench b;
    for (auto _ : state) {
        b.reset();
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(30);
        b.click();
        qint64 program = 0;
        while (!(program = shownDialogProgram()) && std::chrono::steady_clock::now() < deadline) {
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!program)
            return state.SkipWithError("no dialog came");
        ::kill(pid_t(program), SIGTERM);
        waitForHelpers(b.outside.office.pid());
    }
}
BENCHMARK(BM_FirstDialogShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
