/*
 * Tests the main window's symbol bar: the class and member combos, the style and size combos, and
 * the stroke filter. Extra rows are inserted into the fixture database: an empty class 3, and a
 * class 4 whose one member 丨 is never expanded. Combo changes are made as a user would:
 * setCurrentIndex alone does not emit activated, so the helpers emit it, and enter types text and
 * presses Return. The fixture's loadCalls and paletteQueries lists record what the window asked of
 * its child windows.
 */
#include "MainWindowFixture.h"

#include "MainWindowBoxes.h"
#include "TListCell.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Class 3 has no members; class 4 holds component 6, 丨, whose 檢字表 row gives the 倉頡 code the glyph
// box reads back.
const QString symbolRows = uR"(
    INSERT INTO 常用符號及部件類型 (類型, 說明) VALUES (3, '空類'), (4, '不展開');
    INSERT INTO 常用符號及部件 (編號, 字形, 類型) VALUES (6, '丨', 4);
    INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 倉頡) VALUES (6, '丨', 0, 9, '丨', 'L');
)"_s;

class SymbolBarTest : public MainWindowFixture
{
protected:
    void SetUp() override { start(symbolRows); }

    void chooseClass(int index)
    {
        mainBoxes(*window).cbo符號類型->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so it is emitted to run the handler a user's
        // pick runs.
        emit mainBoxes(*window).cbo符號類型->activated(index);
    }
    void pick(const QString &member)
    {
        const int index = mainBoxes(*window).cbo符號->findText(member);
        // Fails only this helper if the member is not listed; the test itself carries on.
        ASSERT_GE(index, 0);
        mainBoxes(*window).cbo符號->setCurrentIndex(index);
        emit mainBoxes(*window).cbo符號->activated(index);
    }
    static void enter(QComboBox *box, const QString &text)
    {
        box->setCurrentText(text);
        // The editable boxes act on Return, so the text is typed and then committed with a key
        // press.
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(SymbolBarTest, PickShowsTheGlyphAndLoadsAllButTheIndexWindow)
{
    for (WindowKind kind : {12, 13, 14, 15, 16})
        openChildWindow(kind);
    // Both the windows and their open flags are set, since the pick is expected to look at the
    // flags.
    state.structureWindowOpen = state.variantTableWindowOpen = state.variantComponentWindowOpen = true;
    state.evolutionWindowOpen = state.indexWindowOpen = true;
    // Choosing a class already picks its first member, so loadCalls is cleared to count only the
    // loads of the next pick.
    chooseClass(1); // picks its first member, 口
    loadCalls.clear();
    pick(u"木"_s);

    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"木"_s);
    EXPECT_EQ(mainBoxes(*window).txt編號->text(), u"2"_s);
    QList<WindowKind> order;
    for (const LoadCall &call : loadCalls) {
        order.append(call.window);
        EXPECT_EQ(call.fontName, u"標楷體"_s);
        EXPECT_EQ(call.number, 2);
    }
    // The index window (16) is skipped, and the evolution window (15) loads before the
    // variant-component window (14).
    EXPECT_EQ(order, (QList<WindowKind>{12, 13, 15, 14}));

    loadCalls.clear();
    chooseClass(3);
    pick(u"丨"_s);
    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"丨"_s);
    // The 倉頡碼 box shows "中" for the 倉頡 value L stored in the 檢字表 row.
    EXPECT_EQ(mainBoxes(*window).txt倉頡碼->text(), u"中"_s);
    EXPECT_TRUE(loadCalls.isEmpty()) << "a component that is never expanded loads no window";
}

// The repeat symbols differ in small marks: the box shows them in the font
// of the formula box at its size at least, the list larger, all fourteen
// composition symbols without scrolling.
TEST_F(SymbolBarTest, SymbolsShowInTheFormulaBoxFontAndLargerInTheList)
{
    const QComboBox *symbols = mainBoxes(*window).cbo符號;
    const QFont formulaFont = mainBoxes(*window).txt構字式->font();
    EXPECT_EQ(symbols->font().family(), formulaFont.family());
    // The box's point size is at least the formula box's; the rows below use at least twice that
    // size.
    EXPECT_GE(symbols->font().pointSize(), formulaFont.pointSize());
    EXPECT_GE(symbols->maxVisibleItems(), 14);
    ASSERT_EQ(symbols->count(), 3); // the symbols of the first class
    for (int row = 0; row < symbols->count(); ++row) {
        const QFont listed = symbols->itemData(row, Qt::FontRole).value<QFont>();
        EXPECT_EQ(listed.family(), formulaFont.family()) << row;
        EXPECT_GE(listed.pointSize(), 2 * formulaFont.pointSize()) << row;
    }
}

TEST_F(SymbolBarTest, ClassWithoutMembersLeavesTheCurrentGlyph)
{
    chooseClass(1);
    pick(u"口"_s);
    chooseClass(2);
    // An empty class empties the member box but leaves the glyph picked earlier on show.
    EXPECT_EQ(mainBoxes(*window).cbo符號->count(), 0);
    EXPECT_EQ(mainBoxes(*window).txt字形->text(), u"口"_s);
}

TEST_F(SymbolBarTest, StyleChangeFollowsEachKindOfTree)
{
    const QString extensionFont = u"標楷體外字集一"_s;
    // The structure, palette and evolution trees each get one row in the style's extension font
    // and one row in Qenli金文.
    TList *structure = openChildWindow(windowKind::structure);
    TList *palette = openChildWindow(3);
    TList *evolution = openChildWindow(windowKind::evolution);
    for (TList *tree : {structure, palette, evolution}) {
        tree->setTreeFontName(u"標楷體"_s);
        tree->AddRow(u"林"_s);
        tree->setRowFontName(0, extensionFont);
        tree->AddRow(u"林"_s);
        tree->setRowFontName(1, u"Qenli金文"_s);
    }
    evolution->AddRow(u"x"_s);
    // A row tagged "2林" with text format 1 is expected to be rebuilt as rich text in the new
    // style.
    evolution->setRowTag(2, u"2林"_s);
    evolution->RowCell(2).setCellTextFormat(1);

    enter(mainBoxes(*window).cbo字型名稱, u"細明體"_s);

    EXPECT_EQ(state.fontName, u"細明體"_s);
    EXPECT_EQ(structure->TreeFontName(), u"細明體"_s);
    // An extension font follows the style, 標楷體外字集一 becoming 細明體外字集一, while Qenli金文 is kept.
    EXPECT_EQ(structure->RowFontName(0), u"細明體外字集一"_s);
    EXPECT_EQ(structure->RowFontName(1), u"Qenli金文"_s);
    EXPECT_EQ(palette->TreeFontName(), u"細明體"_s);
    EXPECT_EQ(palette->RowFontName(0), extensionFont) << "palette rows keep their fonts";
    // The evolution tree keeps its own tree font; only its rows change.
    EXPECT_EQ(evolution->TreeFontName(), u"標楷體"_s);
    EXPECT_EQ(evolution->RowFontName(0), u"細明體外字集一"_s);
    EXPECT_TRUE(evolution->RowText(2).startsWith(u"{\\rtf1"_s));
    EXPECT_TRUE(evolution->RowText(2).contains(u"{\\f16"_s)) << "rich text rebuilt in the Ming style";
}

TEST_F(SymbolBarTest, StyleBoxRefusesOtherNamesOnEnter)
{
    TList *structure = openChildWindow(windowKind::structure);
    structure->setTreeFontName(u"標楷體"_s);
    // A name outside the style list is refused: the box goes back to 標楷體, and neither the state
    // nor the trees change.
    enter(mainBoxes(*window).cbo字型名稱, u"Arial"_s);
    EXPECT_EQ(mainBoxes(*window).cbo字型名稱->currentText(), u"標楷體"_s);
    EXPECT_EQ(state.fontName, u"標楷體"_s);
    EXPECT_EQ(structure->TreeFontName(), u"標楷體"_s);
}

TEST_F(SymbolBarTest, SizeEnterClampsAndResizesTheTrees)
{
    TList *evolution = openChildWindow(windowKind::evolution);
    evolution->AddRow(u"林"_s);
    evolution->AddRow(u"說文解字 卷六"_s);
    evolution->setRowFontSize(1, 9);
    struct Case {
        const char16_t *typed;
        const char16_t *shown;
        int size;
    };
    // Sizes clamp to 10..1000, and non-numbers give 10: "5" becomes 10, "2000" becomes 1000, "abc"
    // becomes 10. "14pt" keeps its text but sets 14.
    for (const Case &c : {Case{u"5", u"10", 10}, Case{u"2000", u"1000", 1000}, Case{u"abc", u"10", 10},
                          Case{u"14pt", u"14pt", 14}, Case{u"24", u"24", 24}}) {
        enter(mainBoxes(*window).cbo字體大小, QString::fromUtf16(c.typed));
        EXPECT_EQ(mainBoxes(*window).cbo字體大小->currentText(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed);
        EXPECT_EQ(state.fontSize, c.size) << QString::fromUtf16(c.typed);
        EXPECT_EQ(evolution->TreeFontSize(), c.size);
        EXPECT_EQ(evolution->RowFontSize(0), c.size);
        EXPECT_EQ(evolution->RowFontSize(1), 9) << "source lines keep their size";
    }
}

TEST_F(SymbolBarTest, StrokeFiltersQueryThePaletteOnlyWhileArmed)
{
    openChildWindow(3);
    // Activating palette 3 enables the stroke box and sets its filters, but must not query the
    // palette yet.
    window->bookkeeping().OnChildActivate(3, 5, 1);
    EXPECT_TRUE(mainBoxes(*window).cbo筆畫->isEnabled());
    EXPECT_TRUE(paletteQueries.isEmpty()) << "setting the filters on activation queries nothing";

    enter(mainBoxes(*window).cbo筆畫, u"1-99"_s);
    // Typing "1-99" selects entry 0, and the palette is then queried with (0, 1).
    EXPECT_EQ(mainBoxes(*window).cbo筆畫->currentIndex(), 0);
    EXPECT_EQ(paletteQueries, (QList<std::pair<int, int>>{{0, 1}}));

    paletteQueries.clear();
    // "120" is expected to send no query, so only the "7" entry shows up as (7, 1).
    enter(mainBoxes(*window).cbo筆畫, u"120"_s);
    enter(mainBoxes(*window).cbo筆畫, u"7"_s);
    EXPECT_EQ(paletteQueries, (QList<std::pair<int, int>>{{7, 1}}));
}

} // namespace
