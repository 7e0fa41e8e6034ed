/*
 * Tests the main window's copy and paste commands against fake child windows. Copy picks its
 * source from state.activeWindowKind and state.focusedFieldId. That source is either a main-window
 * box's selection, the search query box's selection, or the current row of a tree window, where
 * the row's tag decides what text is copied. Paste writes into the glyph, number and structure
 * boxes and the search query box, and into no other place the tests try. Each test starts with a
 * marker on the clipboard, so a marker still there shows that the command left the clipboard
 * alone.
 */
#include "ChildWindowFakes.h"
#include "MainWindowBoxes.h"

#include <QAction>
#include <QClipboard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString untouched = u"(untouched)"_s;

class CopyPasteTest : public ChildWindowFixture
{
protected:
    void SetUp() override
    {
        startWithFakeWindows();
        // The menu item is left unchecked here. One paste test checks it to watch the glyph box's
        // change step select the pasted text.
        window->menuItem(u"mnu_複製到剪貼簿"_s)->setChecked(false);
        setClipboard(untouched);
    }

    static void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    void copy() { window->menuItem(u"mnu_複製"_s)->trigger(); }
    void paste() { window->menuItem(u"mnu貼上"_s)->trigger(); }

    // Kind 0 is the main window, and the field numbers pick its boxes: 1 is 編號, 3 is 字形, 4 is 總筆畫,
    // 7 is 注音 and 10 is 構字式.
    void activate(WindowKind kind, int field)
    {
        state.activeWindowKind = kind;
        state.focusedFieldId = std::int16_t(field);
    }

    // A tree window of this kind with one current row.
    TList *treeWithRow(WindowKind kind, const QVariant &tag, const QString &text, const QString &fontName = {})
    {
        // Copy reads the current row, so row 0 is made current after its tag and font are set.
        TList *tree = createWindow(kind)->tree;
        tree->AddRow(text);
        tree->setRowTag(0, tag);
        if (!fontName.isEmpty())
            tree->setRowFontName(0, fontName);
        tree->setCurrentRow(0);
        return tree;
    }
};

TEST_F(CopyPasteTest, MainWindowCopiesTheSelectionOfTheFocusedBox)
{
    mainBoxes(*window).txt構字式->setText(u"木\uF6A4木"_s);
    mainBoxes(*window).txt構字式->setSelection(0, 1);
    // Field 10 is the structure box, and only its selected first character is copied.
    activate(0, 10);
    copy();
    EXPECT_EQ(clipboard(), u"木"_s);

    mainBoxes(*window).txt總筆畫->setText(u"8"_s);
    mainBoxes(*window).txt總筆畫->selectAll();
    activate(0, 4);
    copy();
    EXPECT_EQ(clipboard(), u"8"_s);
}

TEST_F(CopyPasteTest, NothingToCopyLeavesTheClipboardAlone)
{
    mainBoxes(*window).txt字形->setText(u"林"_s);
    mainBoxes(*window).txt字形->selectAll();
    // Main fields 0, 14 and −1 copy nothing, even with text selected in the glyph box. So do an
    // empty 注音 box, a kind with no open window, kind 17, and a tree with no current row.
    for (int field : {0, 14, -1}) {
        activate(0, field);
        copy();
    }
    mainBoxes(*window).txt注音->clear();
    activate(0, 7);
    copy();
    activate(13, 0); // no such window open
    copy();
    activate(17, 0);
    copy();
    treeWithRow(12, 0, u"林"_s)->setCurrentRow(-1);
    activate(12, 0);
    copy();
    EXPECT_EQ(clipboard(), untouched);
}

struct RowCase {
    const char *what;
    QVariant tag;
    const char16_t *rowText;
    const char16_t *rowFont;
    // Besides the row's tag and text, the glyph and structure boxes hold 林 and 木⿰木 (U+F6A4), which
    // some cases copy instead of the row.
    const char16_t *copied; // nullptr: the clipboard stays as it was
};

void PrintTo(const RowCase &row, std::ostream *out)
{
    *out << row.what;
}

class CopyOfATreeRow : public CopyPasteTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(CopyOfATreeRow, FollowsTheRowsCopyCode)
{
    const RowCase &row = GetParam();
    mainBoxes(*window).txt字形->setText(u"林"_s);
    mainBoxes(*window).txt構字式->setText(u"木\uF6A4木"_s);
    treeWithRow(15, row.tag, QString::fromUtf16(row.rowText), QString::fromUtf16(row.rowFont));
    activate(15, 0);
    copy();
    EXPECT_EQ(clipboard(), row.copied ? QString::fromUtf16(row.copied) : untouched) << row.what;
}

// Tag 0 copies the row text, or the glyph box's 林 when the row is in an ancient-script font. Tag 1
// copies the structure box. For example, a string tag "2鼎…" copies the tag without its leading 2,
// while a bare 2 or a 3 copies the row text. Tag 4 and an empty tag copy nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyOfATreeRow,
    ::testing::Values(
        RowCase{"glyph row shown in the glyph box", 0, u"林", u"", u"林"},
        RowCase{"glyph of an ancient script, shown by its regular form", 0, u"\uE123", u"Qenli金文", u"林"},
        RowCase{"row of several characters the glyph box does not show", 0, u"木木", u"", u"木木"},
        RowCase{"glyph row without 字形", 1, u"\uE000", u"", u"木\uF6A4木"},
        RowCase{"rich-text row", u"2鼎\uF6AE口口\uF6AF"_s, u"{\\rtf1 ...}", u"", u"鼎\uF6AE口口\uF6AF"},
        RowCase{"repeat symbol with its component, tagged with the bare kind 2", 2, u"\uF6A6木", u"",
                u"\uF6A6木"},
        RowCase{"text row", 3, u"說文解字 卷六上", u"", u"說文解字 卷六上"},
        RowCase{"text row of a character outside the BMP", 3, u"\U00020000", u"", u"\U00020000"},
        RowCase{"unknown copy code", 4, u"林", u"", nullptr},
        RowCase{"empty tag", QVariant(), u"林", u"", nullptr}));

struct RoutingCase {
    WindowKind active;
    int field;
    const char16_t *copied;
};

void PrintTo(const RoutingCase &routing, std::ostream *out)
{
    *out << "window " << routing.active << ", field " << routing.field;
}

class CopyRouting : public CopyPasteTest, public ::testing::WithParamInterface<RoutingCase>
{
};

TEST_P(CopyRouting, ReadsTheSourceOfTheActiveWindow)
{
    // Every tree row is tagged 3, so a copy from any of these trees yields "row of" followed by
    // the kind.
    for (WindowKind kind : {3, 12, 13, 14, 16})
        treeWithRow(kind, 3, u"row of "_s + QString::number(kind));
    FakeChildWindow *search = createWindow(11);
    search->tree->AddRow(u"row of 11"_s);
    search->tree->setRowTag(0, 3);
    search->tree->setCurrentRow(0);
    // The query box holds 木口 with only 口 selected, so a copy from field 1 gives 口.
    search->queryBox->setText(u"木口"_s);
    search->queryBox->setSelection(1, 1);

    activate(GetParam().active, GetParam().field);
    copy();
    EXPECT_EQ(clipboard(), GetParam().copied ? QString::fromUtf16(GetParam().copied) : untouched);
}

// Kind 7 reads kind 3's tree. Window 11 uses field 1 for the query box and field 2 for its tree,
// and fields 0 and 3 copy nothing. Kind 15 copies nothing here because no window of that kind is
// open.
INSTANTIATE_TEST_SUITE_P(Sources, CopyRouting,
                         ::testing::Values(RoutingCase{3, 0, u"row of 3"}, RoutingCase{7, 0, u"row of 3"},
                                           RoutingCase{11, 1, u"口"}, RoutingCase{11, 2, u"row of 11"},
                                           RoutingCase{11, 0, nullptr}, RoutingCase{11, 3, nullptr},
                                           RoutingCase{12, 9, u"row of 12"}, RoutingCase{13, 0, u"row of 13"},
                                           RoutingCase{14, 0, u"row of 14"}, RoutingCase{16, 0, u"row of 16"},
                                           RoutingCase{15, 0, nullptr}));

TEST_F(CopyPasteTest, PasteReplacesTheSelectionOfTheTargetBoxWithoutALookup)
{
    mainBoxes(*window).txt字形->setText(u"木木"_s);
    mainBoxes(*window).txt字形->setSelection(1, 1);
    // The status text is saved so the test can show that paste changed it not at all.
    const QString status = mainBoxes(*window).txt狀態->text();
    setClipboard(u"林"_s);
    activate(0, 3);
    paste();

    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"木林"_s);
    EXPECT_EQ(mainBoxes(*window).txt狀態->text(), status);
    EXPECT_TRUE(mainBoxes(*window).txt編號->text().isEmpty()) << "no lookup ran";

    mainBoxes(*window).txt編號->setText(u"12"_s);
    mainBoxes(*window).txt編號->setCursorPosition(1);
    setClipboard(u"3"_s);
    activate(0, 1);
    paste();
    // With no selection, the paste goes in at the caret: "12" with the caret at 1 plus "3" gives
    // "132".
    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"132"_s) << "inserted at the caret";

    mainBoxes(*window).txt構字式->setText(u"木口"_s);
    mainBoxes(*window).txt構字式->selectAll();
    setClipboard(QString());
    activate(0, 10);
    paste();
    // An empty clipboard still replaces the selection, so the box ends up empty.
    EXPECT_EQ(mainBoxes(*window).txt構字式->text(), QString()) << "an empty clipboard deletes the selection";
}

TEST_F(CopyPasteTest, PasteRunsTheGlyphBoxsChangeStep)
{
    window->menuItem(u"mnu_複製到剪貼簿"_s)->setChecked(true);
    setClipboard(u"林"_s);
    activate(0, 3);
    paste();
    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"林"_s);
    // With the menu item checked, the glyph box's change step runs on paste and selects the whole
    // new text.
    EXPECT_EQ(mainBoxes(*window).txt字形->selectedText(), u"林"_s) << "the change step selects the whole text";
}

TEST_F(CopyPasteTest, PasteGoesIntoTheSearchQueryBox)
{
    FakeChildWindow *search = createWindow(11);
    search->queryBox->setText(u"口"_s);
    search->queryBox->setCursorPosition(0);
    setClipboard(u"木"_s);
    activate(11, 1);
    paste();
    EXPECT_EQ(search->queryBox->text(), u"木口"_s);
}

TEST_F(CopyPasteTest, PasteElsewhereDoesNothing)
{
    createWindow(11);
    treeWithRow(13, 0, u"林"_s);
    const auto texts = [this] {
        QStringList all;
        for (const QLineEdit *box : window->findChildren<QLineEdit *>())
            all.append(box->text());
        return all;
    };
    const QStringList before = texts();
    setClipboard(u"林"_s);
    // Each pair names a window kind and a field that is not a paste target, including the search
    // tree (11, 2). None of them may change any line edit.
    for (const auto &[kind, field] : {std::pair{0, 2}, {0, 4}, {0, 0}, {11, 2}, {13, 1}, {3, 1}, {14, 1}}) {
        activate(WindowKind(kind), field);
        paste();
    }
    EXPECT_EQ(texts(), before);
}

TEST_F(CopyPasteTest, LineBreaksAndCharactersOutsideTheBmpPasteAndCopyWhole)
{
    // A CR LF, a lone LF and a character outside the BMP (a surrogate pair) all have to survive
    // the paste and the copy back.
    const QString text = u"木\r\n\U00020000\n林"_s;
    setClipboard(text);
    activate(0, 10);
    paste();
    EXPECT_EQ(mainBoxes(*window).txt構字式->text(), text);

    setClipboard(untouched);
    mainBoxes(*window).txt構字式->selectAll();
    copy();
    EXPECT_EQ(clipboard(), text);
}

TEST_F(CopyPasteTest, ShortcutsReachTheCommandsFromAFocusedBox)
{
    window->activateWindow();
    mainBoxes(*window).txt總筆畫->setText(u"8"_s);
    mainBoxes(*window).txt總筆畫->setFocus();
    QCoreApplication::processEvents();
    setClipboard(u"林"_s);
    // The total-stroke box has focus, but it is not a paste target, so Ctrl+V leaves 8 alone.
    QTest::keyClick(mainBoxes(*window).txt總筆畫, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mainBoxes(*window).txt總筆畫->text(), u"8"_s) << "not a paste target, so nothing is pasted";

    mainBoxes(*window).txt字形->setFocus();
    QCoreApplication::processEvents();
    // Giving the glyph box focus records field 3, which is what the shortcut's paste then reads.
    EXPECT_EQ(state.focusedFieldId, 3);
    QTest::keyClick(mainBoxes(*window).txt字形, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"林"_s);

    FakeChildWindow *search = createWindow(11);
    search->tree->AddRow(u"木"_s);
    search->tree->setRowTag(0, 3);
    search->tree->setCurrentRow(0);
    mainBoxes(*window).txt字形->selectAll();
    // The glyph box keeps keyboard focus, but the active window is the search (11) with field 2.
    // The copy therefore takes the search tree's row.
    activate(11, 2); // the search's tree had the focus last
    QTest::keyClick(mainBoxes(*window).txt字形, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), u"木"_s) << "the command copies by the active window, not the box";
}

} // namespace
