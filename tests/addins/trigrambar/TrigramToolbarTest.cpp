/*
 * Tests the trigram toolbar add-in against in-memory hosts. Connecting makes a bar found by name,
 * or rebinds it, with eight caption-only buttons, and the add-in keeps each one as
 * Operator1Btn(i). Disconnecting on user unload deletes the bar, while a shutdown leaves the
 * add-in bound to its host. A click puts the button's character at the host's selection: it
 * replaces selected text in a document, goes to the clipboard and the active cell in a workbook,
 * and changes nothing when a shape is selected.
 */
#include "office/OfficeError.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/memory/WorkbookBuilder.h"
#include "trigrambar/TrigramTable.h"
#include "trigrambar/TrigramToolbar.h"

#include <gtest/gtest.h>

using namespace office;
using namespace office::memory;
using trigrambar::TrigramBarName;
using trigrambar::TrigramToolbar;

namespace {

// Disconnection mode passed for a host shutdown; the test below expects it to leave the add-in's
// host in place.
constexpr int HostShutdown = 0;

// Looks the bar up by its name; when the bar is gone, Item throws OfficeError, which the unload
// test relies on.
std::shared_ptr<CommandBar> trigramBar(Application& host)
{
    return host.CommandBars().Item(TrigramBarName);
}

// Parameterised by host name, so every host kind listed below must get the same toolbar.
class FirstTrigramConnection : public testing::TestWithParam<const char*> {};

TEST_P(FirstTrigramConnection, MakesAHiddenToolbarOfEightCaptionButtons)
{
    MemoryApplication host(QString::fromUtf8(GetParam()));
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(host);
    auto bar = trigramBar(host);
    EXPECT_FALSE(bar->Visible());
    ASSERT_EQ(bar->ControlCount(), 8);
    // Button i shows the i-th code of this string, from U+EDC7 on button 1 down to U+EDC0 on
    // button 8, and carries the i-th trigram name of the next string as its tag.
    const QString captions = QString::fromUtf16(u"\uEDC7\uEDC6\uEDC5\uEDC4\uEDC3\uEDC2\uEDC1\uEDC0");
    const QString tags = QStringLiteral("乾兌離震巽坎艮坤");
    const QString onAction = trigrambar::onActionText(hostKindOf(host.Name()));
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        auto button = bar->Control(i);
        EXPECT_EQ(button->Caption(), captions.mid(i - 1, 1));
        EXPECT_EQ(button->Tag(), tags.mid(i - 1, 1));
        EXPECT_EQ(button->Style(), CaptionOnlyStyle);
        // Only the first button begins a group.
        EXPECT_EQ(button->BeginGroup(), i == 1);
        EXPECT_TRUE(button->Visible());
        EXPECT_EQ(button->OnAction(), onAction);
        // The add-in's own handle for button i is the very object on the bar, not a copy found
        // elsewhere.
        EXPECT_EQ(addin.Operator1Btn(i), button);
    }
    EXPECT_TRUE(onAction.startsWith(QStringLiteral("!<TrigramToolBar.Connect")));
}

INSTANTIATE_TEST_SUITE_P(Hosts, FirstTrigramConnection,
                         testing::Values("Microsoft Word", "Microsoft Excel", "Microsoft PowerPoint", "Microsoft FrontPage"));

// The add-in's own table names an on-action text for every host of the host table.
TEST(TrigramTable, EveryHostOfTheHostTableHasAnOnActionText)
{
    // Fails for any row of the host table whose kind has no on-action text, naming that row.
    for (const HostDescription& row : hostTable())
        EXPECT_FALSE(trigrambar::onActionText(row.kind).isEmpty()) << row.name.toStdString();
}

TEST(TrigramToolbar, SecondConnectionBindsTheButtonsAndAddsOnlyAMissingOne)
{
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder().build());
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(word);
    // The bar is shown before the shutdown, so the second connection can be seen to keep it
    // visible.
    trigramBar(word)->SetVisible(true);
    addin.AddinInstance_OnDisconnection(HostShutdown);
    EXPECT_EQ(addin.HostApp(), &word) << "a shutdown releases nothing";
    // Deleting button 3, tagged 離, leaves seven; the next connection must rebind those seven and
    // append only the missing one, which therefore ends up as control 8.
    trigramBar(word)->Control(3)->Delete();

    TrigramToolbar next;
    next.AddinInstance_OnConnection(word);
    auto bar = trigramBar(word);
    EXPECT_TRUE(bar->Visible());
    ASSERT_EQ(bar->ControlCount(), 8);
    EXPECT_EQ(bar->Control(8)->Tag(), QStringLiteral("離"));
    EXPECT_EQ(next.Operator1Btn(1), bar->Control(1));
}

TEST(TrigramToolbar, ButtonsOfAnotherBarWithATrigramTagAreNotTaken)
{
    MemoryApplication word(WordHostName);
    // A control on another bar, tagged like the first button, must not be bound in its place.
    auto other = word.CommandBars().Add(QStringLiteral("mine"));
    auto impostor = other->AddControl();
    impostor->SetTag(QStringLiteral("乾"));
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(word);
    EXPECT_EQ(trigramBar(word)->ControlCount(), 8);
    EXPECT_NE(addin.Operator1Btn(1), impostor);
    EXPECT_EQ(addin.Operator1Btn(1)->BarName(), TrigramBarName);
}

TEST(TrigramToolbar, AControlOfTheBarThatIsNoButtonFailsTheConnection)
{
    MemoryApplication word(WordHostName);
    auto bar = word.CommandBars().Add(TrigramBarName);
    // AddControl(10) puts a control of another type than the default on the trigram bar, with a
    // trigram tag, so connecting throws instead of binding it.
    bar->AddControl(10)->SetTag(QStringLiteral("坎"));
    TrigramToolbar addin;
    EXPECT_THROW(addin.AddinInstance_OnConnection(word), OfficeError);
}

TEST(TrigramToolbar, UserUnloadDeletesTheToolbarAndAFormerDeletionIsNoFailure)
{
    MemoryApplication excel(ExcelHostName);
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(excel);
    // The second unload finds the bar already deleted and must not throw.
    addin.AddinInstance_OnDisconnection(trigrambar::UserUnload);
    EXPECT_THROW(trigramBar(excel), OfficeError);
    EXPECT_NO_THROW(addin.AddinInstance_OnDisconnection(trigrambar::UserUnload));
}

TEST(TrigramToolbar, WordClickReplacesTheSelectedWord)
{
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder().text(QStringLiteral("a word b")).build());
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(word);
    // Range(2, 6) selects "word" in "a word b"; button 8 replaces it with U+EDC0, and the
    // selection then starts at 3, just after the one inserted character.
    document->Content()->Range(2, 6)->Select();
    trigramBar(word)->Control(8)->Execute();
    EXPECT_EQ(document->Content()->Text(), QString::fromUtf16(u"a \uEDC0 b"));
    EXPECT_EQ(document->ActiveWindow().selection().Range()->Start(), 3);
}

TEST(TrigramToolbar, ExcelClickLeavesTheTrigramOnTheClipboardAndInTheCell)
{
    MemoryApplication excel(ExcelHostName);
    auto workbook = excel.show(WorkbookBuilder().activeCell(QStringLiteral("C4")).build());
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(excel);
    // Button 1's character ends up both on the clipboard and in the active cell C4.
    trigramBar(excel)->Control(1)->Execute();
    EXPECT_EQ(excel.Clipboard().Text(), QString(QChar(0xEDC7)));
    EXPECT_EQ(workbook->ActiveCell()->Value(), QString(QChar(0xEDC7)));
}

TEST(TrigramToolbar, PowerPointShapeSelectionGetsNothing)
{
    MemoryApplication powerPoint(PowerPointHostName);
    auto text = StoryBuilder(QStringLiteral("t")).build();
    auto presentation = powerPoint.show(PresentationBuilder().slide({MemoryShape::textBox(text)}).build());
    TrigramToolbar addin;
    addin.AddinInstance_OnConnection(powerPoint);
    // With the shape selected rather than its text, the click has no text to write into, so the
    // story keeps "t".
    presentation->Slides()[0]->Shapes()[0]->Select();
    trigramBar(powerPoint)->Control(2)->Execute();
    EXPECT_EQ(text->Text(), QStringLiteral("t"));
}

} // namespace
