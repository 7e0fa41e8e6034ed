// The glyph structure window: its top row, lock, follow and selection.
#include "StructureWindowFixture.h"

#include "GlyphFixture.h"
#include "MainWindowBoxes.h"
#include "frm字形結構.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The font passed to 載入字形 for the fixture's bronze glyphs, whose rows have 字體 15.
const QString bronzeFont = u"Qenli金文"_s;

class StructureWindowTest : public StructureWindowFixture
{
};

TEST_F(StructureWindowTest, OpensWithOneEmptyRowBeforeAnyGlyphIsShown)
{
    start();
    frm字形結構 &window = openStructureWindow();
    // Before any load the tree holds one row with empty text, tag 0 and data 0, written as two
    // spaces and 0.
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"  0"_s});
    EXPECT_TRUE(state.structureWindowOpen);
    EXPECT_EQ(WindowRegistry::tag(&window), u"12"_s);
    EXPECT_EQ(window.windowTitle(), u"字形結構"_s);
}

TEST_F(StructureWindowTest, LoadsTheCurrentGlyphWhenItOpens)
{
    start();
    mainBoxes(*main).txt字形->setText(u"林"_s);
    // The glyph box and the current number are set before opening, so the window loads 林 (22) as
    // it opens. It expands the top row onto its two 木 rows of number 11.
    state.currentGlyphNumber = 22;
    openStructureWindow();
    EXPECT_EQ(rowsOf(structureTree()),
              (QStringList{u"林 0 22 TreePicture64"_s, u"木 0 11"_s, u"木 0 11"_s}));
    EXPECT_TRUE(structureTree().RowExpanded(0));
    EXPECT_EQ(structureTree().DisplayStyle(), 1);
}

TEST_F(StructureWindowTest, APlainGlyphIsOneLeafRow)
{
    start();
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"標楷體"_s, u"口"_s, 10);
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"口 0 10"_s});
    EXPECT_EQ(structureTree().ChildRowCount(0), 0);
    EXPECT_EQ(structureTree().DisplayStyle(), 1);
}

TEST_F(StructureWindowTest, AComposedComponentOpensOnceOntoItsComponents)
{
    start();
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"標楷體"_s, u"森"_s, 23);
    EXPECT_EQ(rowsOf(structureTree()),
              (QStringList{u"森 0 23 TreePicture64"_s, u"木 0 11"_s, u"林 0 22 TreePicture64"_s, u"  0"_s}));
    // Row 2 is 林, whose single empty child row is replaced by its two components. Opening it twice
    // more adds nothing, so expansion happens once.
    openRow(structureTree(), 2);
    const QStringList opened{u"森 0 23 TreePicture64"_s, u"木 0 11"_s, u"林 0 22 TreePicture64"_s, u"木 0 11"_s,
                             u"木 0 11"_s};
    EXPECT_EQ(rowsOf(structureTree()), opened);
    openRow(structureTree(), 2);
    openRow(structureTree(), 2);
    EXPECT_EQ(rowsOf(structureTree()), opened);
}

TEST_F(StructureWindowTest, NumbersOfNoGlyphChangeNothing)
{
    start();
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"標楷體"_s, u"林"_s, 22);
    // The status text is set first so the loop can show that neither 0 nor -999999 writes to it.
    mainBoxes(*main).txt狀態->setText(u"status"_s);
    for (const qint32 number : {0, -999999}) {
        window.載入字形(u"標楷體"_s, u"口"_s, number);
        EXPECT_EQ(structureTree().RowText(0), u"林"_s);
    }
    EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"status"_s);
}

TEST_F(StructureWindowTest, AGlyphWithoutARowGetsAPlainTopRow)
{
    start();
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"標楷體"_s, u"無"_s, 999);
    // 999 has no row in 檢字表, so the top row keeps the passed text and font, with tag 3 and data
    // -999999, and has no children.
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"無 3 -999999"_s});
    EXPECT_EQ(structureTree().RowFontName(0), u"標楷體"_s);
}

TEST_F(StructureWindowTest, ALockedWindowKeepsItsTreeUntilTheNextLoadAfterUnlocking)
{
    start();
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"標楷體"_s, u"林"_s, 22);
    auto *lock = window.findChild<QToolButton *>(u"imglock"_s);
    ASSERT_NE(lock, nullptr);
    lock->click();
    EXPECT_TRUE(window.locked());
    EXPECT_EQ(window.windowTitle(), u"字形結構(鎖定)"_s);
    EXPECT_EQ(lock->toolTip(), u"解除鎖定"_s);
    // While locked, this load leaves 林 in the tree.
    window.載入字形(u"標楷體"_s, u"口"_s, 10);
    EXPECT_EQ(structureTree().RowText(0), u"林"_s);

    lock->click();
    EXPECT_FALSE(window.locked());
    EXPECT_EQ(window.windowTitle(), u"字形結構"_s);
    // Unlocking does not reload, so 林 stays until the next 載入字形 call.
    EXPECT_EQ(structureTree().RowText(0), u"林"_s);
    window.載入字形(u"標楷體"_s, u"口"_s, 10);
    EXPECT_EQ(structureTree().RowText(0), u"口"_s);
}

// While the glyph box shows a composition symbol, the glyphs up to 19782 get
// a plain top row and the later ones are analysed.
TEST_F(StructureWindowTest, ACompositionSymbolInTheGlyphBoxLeavesLowNumbersUnanalysed)
{
    start(uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES
    (19782, '晶', 0, 1, '日日日'), (19783, '品', 0, 1, '口口口');
)sql"_s);
    frm字形結構 &window = openStructureWindow();
    // The glyph box text is passed through withSymbols like the fixture rows.
    mainBoxes(*main).txt字形->setText(withSymbols(u"＋"_s));
    window.載入字形(u"標楷體"_s, u"晶"_s, 19782);
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"晶 3 -999999"_s});
    window.載入字形(u"標楷體"_s, u"品"_s, 19783);
    // Four rows: 品 above its three 口 components, since 19783 is past the limit.
    EXPECT_EQ(rowsOf(structureTree()).size(), 4);
}

TEST_F(StructureWindowTest, AGlyphWithoutTextOrCodeShowsADot)
{
    start(uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序) VALUES
    (60, NULL, char(57344), 3, 0, NULL), (61, NULL, NULL, 3, NULL, NULL);
)sql"_s);
    frm字形結構 &window = openStructureWindow();
    // With no glyph text, the top row shows the 字碼 character U+E000 in 標楷體外字集三, with tag 1.
    window.載入字形(u"標楷體"_s, QString(), 60);
    EXPECT_EQ(structureTree().RowText(0), QString(QChar(0xE000)));
    EXPECT_EQ(structureTree().RowFontName(0), u"標楷體外字集三"_s);
    EXPECT_EQ(structureTree().RowTag(0).toInt(), 1);
    window.載入字形(u"標楷體"_s, QString(), 61);
    // With neither text nor code, the row shows ● and keeps 61 as its data.
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"● 1 61"_s});
}

TEST_F(StructureWindowTest, TheTopRowFontFollowsTheStyleButNotForTheAncientScripts)
{
    start({}, {{u"gkpbronz.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號) VALUES (9, '丁', 15, 0);"_s}});
    // 字體 15's entry in fontNameTable is changed to show that a bronze top row keeps the passed
    // font rather than the table's; the regular-script row follows state.fontName.
    state.fontNameTable[15] = u"另一字型"_s;
    state.fontName = u"細明體"_s;
    frm字形結構 &window = openStructureWindow();
    window.載入字形(bronzeFont, u"丁"_s, 9);
    EXPECT_EQ(structureTree().RowFontName(0), bronzeFont);
    window.載入字形(u"標楷體"_s, u"口"_s, 10);
    EXPECT_EQ(structureTree().RowFontName(0), u"細明體"_s);
}

TEST_F(StructureWindowTest, ASealGlyphExplainedByAMarkerIsComposed)
{
    start({}, {{u"gkpseal.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 解形, 解形二) VALUES (1, '一', 13, 0, '○', '○');"_s}});
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"北師大說文小篆"_s, u"一"_s, 1);
    // The marker explanation gives one child row with tag 3 and data -999999, and marks the top
    // row composed.
    EXPECT_EQ(rowsOf(structureTree()), (QStringList{u"一 0 1 TreePicture64"_s, u"〇 3 -999999"_s}));
}

TEST_F(StructureWindowTest, ABronzeGlyphExplainedByABoxIsALeafOfKindOne)
{
    start({}, {{u"gkpbronz.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 解形) VALUES (8, '甲', 15, 2, '□');"_s}});
    frm字形結構 &window = openStructureWindow();
    window.載入字形(bronzeFont, u"甲"_s, 8);
    // A box explanation in bronze makes the glyph a single leaf row with tag 1, even though its
    // 連接符號 is 2.
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"甲 1 8"_s});
}

TEST_F(StructureWindowTest, SelectingARowMakesItTheCurrentGlyphAndLoadsTheOtherWindows)
{
    start();
    frm字形結構 &window = openStructureWindow();
    // derivation is opened too but never appears in the expected calls. The other four are called
    // in the order variantTable, evolution, index, variantComponent, not in the order they were
    // opened.
    for (const WindowKind kind : {windowKind::index, windowKind::variantComponent, windowKind::evolution,
                                  windowKind::variantTable, windowKind::derivation})
        openGlyphWindow(kind);
    window.載入字形(u"標楷體"_s, u"林"_s, 22);
    clickRow(structureTree(), 1);
    // Row 1 is the first 木 (11); the number box and the drag text follow it.
    EXPECT_EQ(mainBoxes(*main).txt編號->text(), u"11"_s);
    EXPECT_EQ(state.dragText, u"木"_s);
    const QList<LoadCall> expected{{windowKind::variantTable, u"標楷體"_s, u"木"_s, 11},
                                   {windowKind::evolution, u"標楷體"_s, u"木"_s, 11},
                                   {windowKind::index, u"標楷體"_s, u"木"_s, 11},
                                   {windowKind::variantComponent, u"標楷體"_s, u"木"_s, 11}};
    EXPECT_EQ(loadCalls, expected);
}

TEST_F(StructureWindowTest, SelectingARowOfNoGlyphPassesItsNumberOn)
{
    start(withSymbols(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES (70, '朩', 0, 1, '木〇');"_s));
    frm字形結構 &window = openStructureWindow();
    openGlyphWindow(windowKind::variantTable);
    window.載入字形(u"標楷體"_s, u"朩"_s, 70);
    // The number box is set to 70 beforehand, so the check shows that row 2, the 〇 of no glyph,
    // leaves it alone while the variant table still receives -999999.
    mainBoxes(*main).txt編號->setText(u"70"_s);
    clickRow(structureTree(), 2);
    EXPECT_EQ(mainBoxes(*main).txt編號->text(), u"70"_s);
    ASSERT_EQ(loadCalls.size(), 1);
    EXPECT_EQ(loadCalls[0].number, -999999);
}

TEST_F(StructureWindowTest, ClosingTheWindowMarksItClosed)
{
    start();
    frm字形結構 &window = openStructureWindow();
    auto *frame = dynamic_cast<QMdiSubWindow *>(window.parentWidget());
    ASSERT_NE(frame, nullptr);
    // Closing the MDI frame clears the open flag and removes the window from the loaded list.
    frame->close();
    EXPECT_FALSE(state.structureWindowOpen);
    EXPECT_EQ(main->loadedWindows().findByKind(windowKind::structure), nullptr);
}

TEST_F(StructureWindowTest, ASmallWindowKeepsTheTreeSize)
{
    start();
    frm字形結構 &window = openStructureWindow();
    window.resize(300, 400);
    const QSize before = structureTree().size();
    // Shrinking the window below its layout leaves the tree at the size it had at 300 by 400.
    window.resize(10, 10);
    EXPECT_EQ(structureTree().size(), before);
}

} // namespace
