/*
 * Tests the main window's lookup boxes. Enter in the glyph, number or formula box looks a glyph up
 * in the fixture database, fills the boxes, calls 載入字形 on the glyph windows whose open flag is
 * set, and can copy the result to the clipboard. Focus on a box records which field is active.
 * glyphRows extends the base rows for these cases. SetUp puts a marker on the clipboard, so a test
 * can tell whether a lookup copied anything. Child windows come from
 * MainWindowFixture::openChildWindow, whose 載入字形 records each call in loadCalls.
 */
#include "MainWindowBoxes.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 林 has numbers in the seal and bronze databases; 森 has none.
const QString glyphRows = uR"(
    UPDATE 檢字表 SET 小篆編號 = 21, 金文編號 = 57, 甲骨文編號 = 0 WHERE 編號 = 3;
    INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 筆畫) VALUES (4, '森', 0, 2, '木林', 12);
    INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序) VALUES (5, NULL, char(57344), 1, 1, '口口');
)"_s;

class LookupFieldsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        start(glyphRows);
        QApplication::clipboard()->setText(u"untouched"_s);
    }

    // The Return goes through the box's own key handling, as a user's keystroke would.
    static void enter(QLineEdit *box, const QString &text)
    {
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    void openAllGlyphWindows()
    {
        // Loads kinds 12 to 16 and sets each open flag. Lookups call only windows whose flag is
        // set, as the first test shows.
        for (WindowKind kind : {12, 13, 14, 15, 16})
            openChildWindow(kind);
        state.structureWindowOpen = state.variantTableWindowOpen = state.variantComponentWindowOpen = true;
        state.evolutionWindowOpen = state.indexWindowOpen = true;
    }

    QString clipboard() const { return QApplication::clipboard()->text(); }
};

TEST_F(LookupFieldsTest, FoundGlyphFillsTheBoxesAndLoadsOpenGlyphWindowsInOrder)
{
    openAllGlyphWindows();
    state.indexWindowOpen = false; // loaded but its flag says closed: not called
    enter(mainBoxes(*window).txt字形, u"林"_s);

    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"3"_s);
    EXPECT_EQ(mainBoxes(*window).txt構字式->text(), u"木\uF6A4木"_s);
    EXPECT_EQ(state.currentGlyphNumber, 3);
    // The calls follow the window order 12, 13, 15, 14, not the kind numbers. Kind 16 is missing
    // because its flag was cleared.
    const QList<LoadCall> expected = {
        {12, u"標楷體"_s, u"林"_s, 3}, {13, u"標楷體"_s, u"林"_s, 3}, {15, u"標楷體"_s, u"林"_s, 3}, {14, u"標楷體"_s, u"林"_s, 3}};
    EXPECT_EQ(loadCalls, expected);
}

TEST_F(LookupFieldsTest, GlyphWindowsGetTheNumberOfTheCurrentScriptWhenTheGlyphHasOne)
{
    openAllGlyphWindows();
    struct Case {
        const char16_t *script;
        const char16_t *fontName;
        qint32 number;
    };
    // 金文 and 小篆 send their own font and the number from glyphRows. 甲骨文's number is 0, so it falls
    // back to 標楷體 and the row number 3, as 楚系文字 and 楷書 do.
    for (const Case &c : {Case{u"金文", u"Qenli金文", 57}, Case{u"小篆", u"北師大說文小篆", 21},
                          Case{u"甲骨文", u"標楷體", 3}, Case{u"楚系文字", u"標楷體", 3}, Case{u"楷書", u"標楷體", 3}}) {
        loadCalls.clear();
        state.currentScriptName = QString::fromUtf16(c.script);
        enter(mainBoxes(*window).txt編號, u"3"_s);
        // All five flags are set, so each lookup makes five calls.
        ASSERT_EQ(loadCalls.size(), 5) << QString::fromUtf16(c.script);
        EXPECT_EQ(loadCalls.front().fontName, QString::fromUtf16(c.fontName));
        EXPECT_EQ(loadCalls.front().number, c.number);
        EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"林"_s) << "the boxes show the regular-script glyph";
    }
}

TEST_F(LookupFieldsTest, NotFoundEmptiesNineBoxesAndShowsTheSimilarGlyphs)
{
    openAllGlyphWindows();
    enter(mainBoxes(*window).txt字形, u"林"_s);
    loadCalls.clear();

    enter(mainBoxes(*window).txt字形, u" 林"_s); // the blank is part of the sought text
    // A failed lookup empties these four boxes while the number and formula boxes keep the
    // previous glyph's values. The status shows 0 個字根, and no window is loaded.
    for (QLineEdit *box : {mainBoxes(*window).txt字形, mainBoxes(*window).txt總筆畫, mainBoxes(*window).txt內碼, mainBoxes(*window).txt組字字數})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"3"_s);
    EXPECT_EQ(mainBoxes(*window).txt構字式->text(), u"木\uF6A4木"_s);
    EXPECT_EQ(mainBoxes(*window).txt狀態->text(), u"0 個字根"_s);
    EXPECT_EQ(state.currentGlyphNumber, 3);
    EXPECT_TRUE(loadCalls.isEmpty());

    window->similarGlyphsText = u",相似字形: [林][森]"_s; // 13 characters
    // Number 0 finds nothing, and the similar-glyphs text is appended to the status because it is
    // long enough.
    enter(mainBoxes(*window).txt編號, u"0"_s);
    EXPECT_EQ(mainBoxes(*window).txt狀態->text(), u"0 個字根,相似字形: [林][森]"_s);
    window->similarGlyphsText = u",相似字形: [林]"_s; // 10 characters: not enough
    // The 10-character text is not appended, so the length threshold lies above 10 and at most 13.
    enter(mainBoxes(*window).txt編號, u"-5"_s);
    EXPECT_EQ(mainBoxes(*window).txt狀態->text(), u"0 個字根"_s);
}

TEST_F(LookupFieldsTest, NumberBoxTakesNumbersOnly)
{
    struct Case {
        const char16_t *text;
        const char16_t *status; // nullptr: nothing happens
        const char16_t *glyph;
    };
    // abc and empty text do nothing at all. 99999999999 and 77 find nothing and clear the glyph.
    // 2.5 and 3.5 round to the even neighbours 2 and 4, finding 木 and 森. Blanks around 1 are
    // ignored. A successful lookup leaves an empty status.
    for (const Case &c : {Case{u"abc", nullptr, u"口"}, Case{u"", nullptr, u"口"}, Case{u"99999999999", u"0 個字根", u""},
                          Case{u"2.5", u"", u"木"}, Case{u"3.5", u"", u"森"}, Case{u" 1 ", u"", u"口"}, Case{u"77", u"0 個字根", u""}}) {
        mainBoxes(*window).txt字形->setText(u"口"_s);
        mainBoxes(*window).txt狀態->clear();
        enter(mainBoxes(*window).txt編號, QString::fromUtf16(c.text));
        EXPECT_EQ(mainBoxes(*window).txt狀態->text(), c.status ? QString::fromUtf16(c.status) : QString()) << QString::fromUtf16(c.text);
        EXPECT_EQ(mainBoxes(*window).txt字形->text(), QString::fromUtf16(c.glyph)) << QString::fromUtf16(c.text);
    }
}

TEST_F(LookupFieldsTest, FormulaBoxFindsTheGlyphThroughTheAnalysis)
{
    // The formula matches the 部件序 木林 of row 4, so it finds 森.
    enter(mainBoxes(*window).txt構字式, u"木\uF6A3林"_s);
    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"森"_s);
    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"4"_s);

    enter(mainBoxes(*window).txt構字式, u"\uF6AE未知"_s); // an unclosed bracket finds nothing
    EXPECT_EQ(mainBoxes(*window).txt狀態->text(), u"0 個字根"_s);
    // A formula of blanks ends in the same empty result as an unmatched one.
    enter(mainBoxes(*window).txt構字式, u"   "_s);
    EXPECT_EQ(mainBoxes(*window).txt狀態->text(), u"0 個字根"_s);
}

TEST_F(LookupFieldsTest, BlankGlyphBoxLooksNothingUpButTakesTheRegularScriptFont)
{
    QFont font = mainBoxes(*window).txt字形->font();
    font.setFamily(u"Times New Roman"_s);
    mainBoxes(*window).txt字形->setFont(font);
    enter(mainBoxes(*window).txt字形, u"  "_s);
    // The font is reset to 標楷體 even though no lookup runs, and the status stays empty.
    EXPECT_EQ(mainBoxes(*window).txt字形->font().family(), u"標楷體"_s);
    EXPECT_TRUE(mainBoxes(*window).txt狀態->text().isEmpty());
}

TEST_F(LookupFieldsTest, AutomaticCopyFollowsTheOptionAndTheGlyphFont)
{
    window->menuItem(u"mnu_複製到剪貼簿"_s)->setChecked(false);
    enter(mainBoxes(*window).txt字形, u"林"_s);
    EXPECT_EQ(clipboard(), u"untouched"_s);

    window->menuItem(u"mnu_複製到剪貼簿"_s)->setChecked(true);
    enter(mainBoxes(*window).txt字形, u"森"_s);
    EXPECT_EQ(clipboard(), u"森"_s) << "a glyph of font 0 leaves the glyph itself";

    // Row 5 has no glyph text and 字體 1, so what is copied is its formula built from 口口.
    enter(mainBoxes(*window).txt編號, u"5"_s);
    EXPECT_EQ(clipboard(), u"口\uF6A4口"_s) << "an extension-font glyph leaves its formula";
}

TEST_F(LookupFieldsTest, EnterGoesOnToTheShortcutsAndToTheBox)
{
    // The box itself still sees Enter after the lookup.
    int returns = 0;
    QObject::connect(mainBoxes(*window).txt字形, &QLineEdit::returnPressed, [&returns] { ++returns; });
    enter(mainBoxes(*window).txt字形, u"林"_s);
    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"3"_s);
    // The box's returnPressed fires once, after the lookup has filled the number box.
    EXPECT_EQ(returns, 1);

    // A shortcut on Enter takes it before the box, as it takes any key the box does not claim.
    QApplication::setActiveWindow(window.get()); // shortcuts work in the active window only
    QAction shortcut(window.get());
    shortcut.setShortcut(Qt::Key_Return);
    shortcut.setShortcutContext(Qt::ApplicationShortcut);
    window->addAction(&shortcut);
    int triggered = 0;
    QObject::connect(&shortcut, &QAction::triggered, [&triggered] { ++triggered; });
    mainBoxes(*window).txt字形->setText(u"木"_s);
    QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); // sent as by a program: shortcuts first
    QApplication::sendEvent(mainBoxes(*window).txt字形, &enterKey);
    EXPECT_EQ(triggered, 1);
    // The number box still holds 3 from the lookup of 林, so the 木 in the box was never looked up.
    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"3"_s) << "the lookup did not run";
}

void giveFocus(QLineEdit *box)
{
    // The FocusIn event is sent directly with a mouse reason, and processEvents lets any work the
    // focus handler queued finish before the checks.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &focusIn);
    QApplication::processEvents();
}

TEST_F(LookupFieldsTest, FocusRecordsTheFieldAndTheMainWindow)
{
    state.activeWindowKind = 12;
    mainBoxes(*window).txt組字字數含異寫->setText(u"12"_s);
    giveFocus(mainBoxes(*window).txt組字字數含異寫);
    // Focus records the box's field id and makes the main window, kind 0, the active one. This
    // box's text stays unselected.
    EXPECT_EQ(state.focusedFieldId, 13);
    EXPECT_EQ(state.activeWindowKind, 0);
    EXPECT_FALSE(mainBoxes(*window).txt組字字數含異寫->hasSelectedText());

    mainBoxes(*window).txt內碼->setText(u"A4A4"_s);
    mainBoxes(*window).txt內碼->deselect();
    giveFocus(mainBoxes(*window).txt內碼);
    EXPECT_EQ(state.focusedFieldId, 8);
    // Unlike the previous box, this one selects its whole text when it gains focus.
    EXPECT_EQ(mainBoxes(*window).txt內碼->selectedText(), u"A4A4"_s);
}

} // namespace
