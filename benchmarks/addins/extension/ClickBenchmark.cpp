#include "HeadlessOffice.h"
#include "LoCommandBarControl.h"
#include "Uno.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <benchmark/benchmark.h>

using namespace css;
using office::libreoffice::HeadlessOffice;

namespace {

// One office with the add-in and one Writer document for the whole run.
struct Office {
    HeadlessOffice office{{GLYPHOFFICE_OXT}};
    uno::Reference<frame::XModel> document;
    uno::Reference<frame::XDispatchProvider> frame;
    uno::Reference<frame::XDispatchHelper> dispatcher;

    Office()
    {
        uno::Reference<frame::XComponentLoader> loader(office.desktop(), uno::UNO_QUERY_THROW);
        document.set(loader->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}), uno::UNO_QUERY_THROW);
        frame.set(document->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
        dispatcher = frame::DispatchHelper::create(office.context());
    }
};

Office& running()
{
    static Office office;
    return office;
}

// The bare reference: one call over the bridge that the office answers at once.
void BM_BridgeCall(benchmark::State& state)
{
    auto& office = running();
    for (auto _ : state)
        benchmark::DoNotOptimize(office.document->getURL());
}
BENCHMARK(BM_BridgeCall)->Unit(benchmark::kMicrosecond);

// A click on a symbol button: the office dispatches the command to the
// add-in, which types the symbol at the view cursor.
void BM_SymbolClick(benchmark::State& state)
{
    auto& office = running();
    const auto url = office::libreoffice::toOUString(office::libreoffice::LoCommandBarControl::commandUrl(
        QStringLiteral("vnd.glyphkeep.glyphoffice"), QStringLiteral("構字符號"), QStringLiteral("gkpOperatorH")));
    auto text = uno::Reference<text::XTextDocument>(office.document, uno::UNO_QUERY_THROW)->getText();
    for (auto _ : state) {
        office.dispatcher->executeDispatch(office.frame, url, "", 0, {});
        state.PauseTiming();
        if (text->getString().getLength() > 2000)
            text->setString(rtl::OUString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SymbolClick)->Unit(benchmark::kMillisecond);

} // namespace
