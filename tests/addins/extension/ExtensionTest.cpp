/*
 * Tests two add-ins in one headless office shared by the whole binary, with both extension
 * packages installed when the suite starts. Each test opens a new document, reaches its module
 * through LoApplication, and clicks a toolbar button the way the office does, by dispatching the
 * button's command URL through the document frame's dispatcher. The tests check which controls
 * each add-in adds, what a click writes in Writer, Calc and Impress, and that unloading one add-in
 * removes only its own controls. The unload tests change the shared office, and the last test
 * opens a new Writer document to connect the symbol add-in again.
 */
#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "LoCommandBarControl.h"
#include "Uno.h"
#include "office/OfficeError.h"
#include "office/Presentation.h"
#include "office/TextDocument.h"
#include "office/Workbook.h"

#include "AddinBars.h"
#include "CustomControls.h"
#include "NewDocument.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace css;
using namespace office;
using office::libreoffice::HeadlessOffice;
using office::libreoffice::LoApplication;

namespace {

// A headless office with both extensions installed into its private profile,
// shared by the tests of this binary.
class Extensions : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Built once for the suite and used by every test, so a toolbar or add-in state left by
        // one test is what the next test starts with.
        office = new HeadlessOffice({GLYPHOFFICE_OXT, TRIGRAMBAR_OXT});
    }
    static void TearDownTestSuite()
    {
        delete office;
        office = nullptr;
    }

    // The third argument is `hidden`, so only Calc documents are opened hidden; Writer and Impress
    // documents get a frame.
    uno::Reference<frame::XModel> newDocument(HostKind host) { return ::newDocument(*office, host, host == HostKind::Excel); }

    // The result of waitForAddins is dropped. If the add-ins are not connected within 30 seconds,
    // the next CommandBars().Item lookup throws OfficeError and fails the test.
    static void waitForConnection(HostKind host) { waitForAddins(*office, host); }

    // Clicks the button of the bar with the tag, as the office does: through
    // the dispatcher of the document's frame.
    void click(const uno::Reference<frame::XModel>& document, const QString& scheme, const QString& bar, const QString& tag)
    {
        const QString url = libreoffice::LoCommandBarControl::commandUrl(scheme, bar, tag);
        // UNO_QUERY_THROW makes the click throw when the frame offers no dispatch provider.
        uno::Reference<frame::XDispatchProvider> frame(document->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
        frame::DispatchHelper::create(office->context())->executeDispatch(frame, libreoffice::toOUString(url), "", 0, {});
    }

    static HeadlessOffice* office;
};

HeadlessOffice* Extensions::office = nullptr;

TEST_F(Extensions, OpeningADocumentConnectsTheAddinsToItsModule)
{
    newDocument(HostKind::Word);
    waitForConnection(HostKind::Word);
    LoApplication writer(office->context(), HostKind::Word);
    auto symbols = writer.CommandBars().Item(SymbolBar);
    EXPECT_FALSE(symbols->Visible()) << "a new toolbar starts hidden";
    // Only the add-in's own controls are counted, not all the controls on the bar: 9 on the symbol
    // bar and 5 on Tools.
    EXPECT_EQ(customControls(*symbols).size(), 9u);
    EXPECT_EQ(customControls(*writer.CommandBars().Item(QStringLiteral("Tools"))).size(), 5u);
    EXPECT_EQ(writer.CommandBars().Item(TrigramBar)->ControlCount(), 8);
}

TEST_F(Extensions, WriterSymbolAndTrigramGoWhereTheUserTypes)
{
    auto model = newDocument(HostKind::Word);
    LoApplication writer(office->context(), HostKind::Word);
    auto document = std::dynamic_pointer_cast<TextDocument>(writer.documentOf(model));
    document->Content()->Content()->SetText(QStringLiteral("a word b"));
    document->Content()->Range(2, 6)->Select();
    click(model, SymbolScheme, SymbolBar, QStringLiteral("gkpOperatorS"));
    EXPECT_EQ(document->Content()->Text(), QString::fromUtf16(u"a \uF6AE b"));
    click(model, TrigramScheme, TrigramBar, QStringLiteral("坤"));
    // The trigram lands after U+F6AE rather than replacing it, which shows the insertion collapsed
    // the selection to a caret.
    EXPECT_EQ(document->Content()->Text(), QString::fromUtf16(u"a \uF6AE\uEDC0 b")) << "the caret stood after the symbol";
}

TEST_F(Extensions, CalcSymbolAndTrigramGoIntoTheActiveCell)
{
    auto model = newDocument(HostKind::Excel);
    LoApplication calc(office->context(), HostKind::Excel);
    auto workbook = std::dynamic_pointer_cast<Workbook>(calc.documentOf(model));
    auto sheet = workbook->ActiveSheet();
    sheet->Range(QStringLiteral("B2"))->SetValue(QStringLiteral("old"));
    sheet->Range(QStringLiteral("B2"))->Activate();
    click(model, SymbolScheme, SymbolBar, QStringLiteral("gkpOperatorH"));
    // The cell's old value "old" is replaced, not appended to.
    EXPECT_EQ(sheet->Range(QStringLiteral("B2"))->Value(), QString(QChar(0xF6A4)));
    sheet->Range(QStringLiteral("C3"))->Activate();
    click(model, TrigramScheme, TrigramBar, QStringLiteral("乾"));
    EXPECT_EQ(sheet->Range(QStringLiteral("C3"))->Value(), QString(QChar(0xEDC7)));
    // The second click writes only into the newly active C3 and leaves B2 unchanged.
    EXPECT_EQ(sheet->Range(QStringLiteral("B2"))->Value(), QString(QChar(0xF6A4)));
}

TEST_F(Extensions, ImpressShapeSelectionGetsNoSymbol)
{
    auto model = newDocument(HostKind::PowerPoint);
    LoApplication impress(office->context(), HostKind::PowerPoint);
    auto presentation = std::dynamic_pointer_cast<Presentation>(impress.documentOf(model));
    auto shapes = presentation->Slides().at(0)->Shapes();
    // Checked with ASSERT because the lines below index shapes[0].
    ASSERT_FALSE(shapes.empty());
    auto title = shapes[0]->TextFrame();
    title->Content()->SetText(QStringLiteral("title"));
    shapes[0]->Select();
    // The shape itself is selected rather than its text, so neither click may change the title
    // text.
    click(model, SymbolScheme, SymbolBar, QStringLiteral("gkpOperatorV"));
    click(model, TrigramScheme, TrigramBar, QStringLiteral("坎"));
    EXPECT_EQ(title->Text(), QStringLiteral("title"));
    EXPECT_EQ(customControls(*impress.CommandBars().Item(SymbolBar)).size(), 9u);
}

TEST_F(Extensions, UnloadRemovesTheAddinsControlsFromTheModule)
{
    auto model = newDocument(HostKind::PowerPoint);
    waitForConnection(HostKind::PowerPoint);
    LoApplication impress(office->context(), HostKind::PowerPoint);
    ASSERT_NO_THROW(impress.CommandBars().Item(SymbolBar));
    uno::Reference<frame::XDispatchProvider> frame(model->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
    // The Unload command goes to the symbol add-in's scheme through this Impress frame.
    frame::DispatchHelper::create(office->context())->executeDispatch(frame, "vnd.glyphkeep.glyphoffice:Unload", "", 0, {});
    EXPECT_THROW(impress.CommandBars().Item(SymbolBar), OfficeError);
    // After unloading, Tools has no custom controls left. So none of the five Tools controls
    // counted in the first test belongs to the trigram add-in.
    EXPECT_TRUE(customControls(*impress.CommandBars().Item(QStringLiteral("Tools"))).empty());
    EXPECT_NO_THROW(impress.CommandBars().Item(TrigramBar)) << "the other add-in stays";
}

TEST_F(Extensions, UnloadFromTheCommandLineRemovesTheControlsFromEveryModule)
{
    // What "install-office.sh remove" runs before it removes the extensions.
    // A window stays open, so the office goes on.
    auto model = newDocument(HostKind::Word);
    waitForConnection(HostKind::Word);
    uno::Reference<frame::XDispatchProvider> frame(model->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
    // This service URL is dispatched from a Writer frame, yet the loop below expects the controls
    // gone from all three modules.
    frame::DispatchHelper::create(office->context())
        ->executeDispatch(frame, "service:vnd.glyphkeep.glyphoffice.Addin?Unload", "", 0, {});
    for (const HostKind host : {HostKind::Word, HostKind::Excel, HostKind::PowerPoint}) {
        LoApplication module(office->context(), host);
        // int(host) in the message shows which module failed.
        EXPECT_THROW(module.CommandBars().Item(SymbolBar), OfficeError) << int(host);
        EXPECT_TRUE(customControls(*module.CommandBars().Item(QStringLiteral("Tools"))).empty()) << int(host);
    }
    LoApplication writer(office->context(), HostKind::Word);
    EXPECT_NO_THROW(writer.CommandBars().Item(TrigramBar)) << "the other add-in stays";

    // Reconnection needs a new document here; the add-in's bar is back with its 9 controls.
    newDocument(HostKind::Word); // the next document connects the add-in again
    waitForConnection(HostKind::Word);
    EXPECT_EQ(customControls(*writer.CommandBars().Item(SymbolBar)).size(), 9u);
}

} // namespace
