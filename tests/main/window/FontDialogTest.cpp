/*
 * Tests the frm字型 font dialog against a main window built on fake child windows. The tests cover
 * how the dialog opens on the shared state's font name and size, how a click in a list fills the
 * box above it, and which typed choices OK passes to the main window's style and size boxes. They
 * also cover how the font menu command turns those boxes into new state. Each test sets
 * SharedState before it builds the dialog, because the dialog shows those values when it opens.
 * Menu-command tests register a whenModalShown answer before runMenuCommand, because the dialog is
 * modal and the answer is what closes it.
 */
#include "ChildWindowFakes.h"

#include "MainWindowBoxes.h"
#include "frm字型.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class FontDialogTest : public ChildWindowFixture
{
protected:
    // Every test here, including the parameterised FontDialogOk suite that derives from this
    // fixture, starts from the fake windows, and relies on them for window and state.
    void SetUp() override { startWithFakeWindows(); }

    // Returns the row of the first selected item, or -1 when nothing is selected, so a test can
    // tell "no matching row" apart from row 0.
    int selectedRow(const QListWidget *list) const
    {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
};

TEST_F(FontDialogTest, OpensOnTheCurrentStyleAndSize)
{
    state.fontName = u"細明體"_s;
    state.fontSize = 18;
    frm字型 dialog(*window);

    EXPECT_EQ(dialog.windowTitle(), u"字型"_s);
    EXPECT_EQ(dialog.txt楷書->text(), u"細明體"_s);
    EXPECT_EQ(dialog.txt楷書->selectedText(), u"細明體"_s);
    // The dialog selects the matching row, 細明體 at row 1, as well as putting the name in the box.
    EXPECT_EQ(selectedRow(dialog.lst楷書), 1);
    EXPECT_EQ(dialog.txtFontsize->text(), u"18"_s);
    EXPECT_EQ(dialog.lstFontsize->selectedItems().value(0)->text(), u"18"_s);
    // The preset list has 21 sizes and ends at 72, which is the value that oversized input is
    // clamped to in the OK cases below.
    EXPECT_EQ(dialog.lstFontsize->count(), 21);
    EXPECT_EQ(dialog.lstFontsize->item(20)->text(), u"72"_s);
    EXPECT_EQ(dialog.findChild<QLineEdit *>(u"Text1"_s)->text(), u"Qenli甲骨文"_s);
}

// A size or name that has no list row still shows in its box, but leaves its list with no
// selection.
TEST_F(FontDialogTest, SizeWithoutARowLeavesTheListUnselected)
{
    state.fontSize = 11;
    state.fontName = u"新細明體"_s;
    frm字型 dialog(*window);
    EXPECT_EQ(dialog.txtFontsize->text(), u"11"_s);
    EXPECT_EQ(selectedRow(dialog.lstFontsize), -1);
    EXPECT_EQ(dialog.txt楷書->text(), u"新細明體"_s);
    EXPECT_EQ(selectedRow(dialog.lst楷書), -1);
}

TEST_F(FontDialogTest, ClickingARowCopiesItIntoTheBoxAbove)
{
    frm字型 dialog(*window);
    // The box is filled first, so the check below proves the click replaced its text rather than
    // finding 16 already there.
    dialog.txtFontsize->setText(u"typed"_s);
    QListWidgetItem *row = dialog.lstFontsize->item(3);
    // Mouse events for list items go to the viewport, so the click is sent there at the centre of
    // row 3, which holds 16.
    QTest::mouseClick(dialog.lstFontsize->viewport(), Qt::LeftButton, {},
                      dialog.lstFontsize->visualItemRect(row).center());
    EXPECT_EQ(dialog.txtFontsize->text(), u"16"_s);
    // The copied text is left fully selected, so typing replaces it.
    EXPECT_EQ(dialog.txtFontsize->selectedText(), u"16"_s);
}

// The dialog inputs are style and size; styleBox and sizeBox are the expected texts of the main
// window's boxes afterwards.
struct OkCase {
    const char16_t *style;
    const char16_t *size;
    const char16_t *styleBox; // the main window's style box afterwards
    const char16_t *sizeBox;  // and its size box
};

// Lets gtest name a failing case by its two inputs instead of dumping the raw struct.
void PrintTo(const OkCase &okCase, std::ostream *out)
{
    *out << '"' << QString::fromUtf16(okCase.style).toStdString() << "\", \""
         << QString::fromUtf16(okCase.size).toStdString() << '"';
}

class FontDialogOk : public FontDialogTest, public ::testing::WithParamInterface<OkCase>
{
};

TEST_P(FontDialogOk, HandsOnlyAChangedValidChoiceToTheMainWindowsBoxes)
{
    state.fontName = u"標楷體"_s;
    state.fontSize = 18;
    // The placeholders make any box the dialog leaves alone easy to detect after OK.
    mainBoxes(*window).cbo字型名稱->setCurrentText(u"(style)"_s);
    mainBoxes(*window).cbo字體大小->setCurrentText(u"(size)"_s);
    frm字型 dialog(*window);
    dialog.txt楷書->setText(QString::fromUtf16(GetParam().style));
    dialog.txtFontsize->setText(QString::fromUtf16(GetParam().size));
    clickButton(dialog, u"OKButton"_s);

    EXPECT_EQ(mainBoxes(*window).cbo字型名稱->currentText(), QString::fromUtf16(GetParam().styleBox));
    EXPECT_EQ(mainBoxes(*window).cbo字體大小->currentText(), QString::fromUtf16(GetParam().sizeBox));
    EXPECT_EQ(state.fontName, u"標楷體"_s) << "the dialog changes neither value itself";
    EXPECT_EQ(state.fontSize, 18);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Worked rows: 5 rises to 10, while 100 and the 23-digit number fall to 72. abc and empty text
// give 10. 20.5 gives 20 but 21.5pt gives 22, so halves go to the even neighbour and the trailing
// unit is ignored. 17.6 rounds to 18, the current size, so (size) stays. The style changes only
// when it differs and has an exact list entry, so the unchanged 標楷體, the unlisted 新細明體, an empty
// name and a trailing blank all leave (style).
INSTANTIATE_TEST_SUITE_P(
    Choices, FontDialogOk,
    ::testing::Values(OkCase{u"細明體", u"24", u"細明體", u"24"}, OkCase{u"標楷體", u"18", u"(style)", u"(size)"},
                      OkCase{u"新細明體", u"18", u"(style)", u"(size)"}, OkCase{u"", u"18", u"(style)", u"(size)"},
                      OkCase{u"細明體 ", u"5", u"(style)", u"10"}, OkCase{u"標楷體", u"100", u"(style)", u"72"},
                      OkCase{u"標楷體", u"abc", u"(style)", u"10"}, OkCase{u"標楷體", u"", u"(style)", u"10"},
                      OkCase{u"標楷體", u"20.5", u"(style)", u"20"}, OkCase{u"標楷體", u"21.5pt", u"(style)", u"22"},
                      OkCase{u"標楷體", u"17.6", u"(style)", u"(size)"},
                      OkCase{u"標楷體", u"99999999999999999999999", u"(style)", u"72"}));

TEST_F(FontDialogTest, FontCommandRunsBothFontStepsAfterOk)
{
    // The tree of a kind-12 window is kept so the test can check that the new font reaches open
    // windows, not only the state.
    TList *tree = createWindow(12)->tree;
    whenModalShown([](QDialog &dialog) {
        dynamic_cast<frm字型 &>(dialog).txt楷書->setText(u"細明體"_s);
        dynamic_cast<frm字型 &>(dialog).txtFontsize->setText(u"30"_s);
        clickButton(dialog, u"OKButton"_s);
    });
    window->runMenuCommand(u"mnu_字型"_s);

    EXPECT_EQ(state.fontName, u"細明體"_s);
    EXPECT_EQ(state.fontSize, 30);
    EXPECT_EQ(tree->TreeFontName(), u"細明體"_s);
    EXPECT_EQ(tree->TreeFontSize(), 30);
}

// Cancelling after typing 40 leaves the state untouched. The font steps that run after the dialog
// still read the main window's size box, so text typed there reaches the state even after Cancel,
// as 26 does below.
TEST_F(FontDialogTest, CancelChangesNothingButTheFontStepsAdoptATypedText)
{
    const QString fontName = state.fontName;
    whenModalShown([](QDialog &dialog) {
        dynamic_cast<frm字型 &>(dialog).txtFontsize->setText(u"40"_s);
        clickButton(dialog, u"CancelButton"_s);
    });
    window->runMenuCommand(u"mnu_字型"_s);
    EXPECT_EQ(state.fontSize, 18);
    EXPECT_EQ(state.fontName, fontName);

    mainBoxes(*window).cbo字體大小->setCurrentText(u"26"_s); // typed without Enter
    whenModalShown([](QDialog &dialog) { clickButton(dialog, u"CancelButton"_s); });
    window->runMenuCommand(u"mnu_字型"_s);
    EXPECT_EQ(state.fontSize, 26);
}

// Unlike the layout dialogs, this dialog is never added to loadedWindows: the count stays 1 while
// it is shown, and activeWindowKind keeps its 5.
TEST_F(FontDialogTest, TakesNoPartInTheWindowBookkeeping)
{
    state.activeWindowKind = 5;
    int loadedWhileShown = 0;
    whenModalShown([&](QDialog &) { loadedWhileShown = window->loadedWindows().count(); });
    window->runMenuCommand(u"mnu_字型"_s);
    EXPECT_EQ(loadedWhileShown, 1);
    EXPECT_EQ(state.activeWindowKind, 5);
}

} // namespace
