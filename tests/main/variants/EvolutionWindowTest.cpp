// The evolution window: the scripts in their order with their source lines,
// the options, the rich-text vessel name, the seal font and missing rows.
#include "VariantWindowFixture.h"

#include "MainWindowBoxes.h"
#include "TListCell.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Fixture that checks all four script options and then opens the evolution window, so each test
// starts with every script row enabled; a test that needs fewer unchecks them on the already open
// window. The two pointers are set only in SetUp and are null before it runs.
class EvolutionWindowTest : public VariantWindowFixture
{
protected:
    void SetUp() override
    {
        VariantWindowFixture::SetUp();
        for (const QString &item : {u"mnu_甲骨文選項"_s, u"mnu_金文選項"_s, u"mnu_楚系文字選項"_s, u"mnu_小篆選項"_s})
            check(item);
        window = &open(windowKind::evolution);
        tree = &treeOf(*window);
    }

    GlyphWindowFrame *window = nullptr;
    TList *tree = nullptr;
};

TEST_F(EvolutionWindowTest, AllFourScriptsInOrderWithTheirSources)
{
    // Seeds the status box with "old" so the final check shows that a load with script rows
    // empties it, while the no-script test shows it left alone.
    mainBoxes(*main).txt狀態->setText(u"old"_s);
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    const QStringList rows = rowTexts(*window);
    // Eight rows trace as root, oracle code plus source, bronze code plus vessel name, Chu code
    // alone, and seal code plus source: 1 + 2 + 2 + 1 + 2 = 8.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0], u"峰"_s);
    EXPECT_EQ(rows[1], u"O3"_s);
    EXPECT_EQ(rows[2], u"甲骨刻辭類纂"_s);
    EXPECT_EQ(rows[3], u"B2"_s);
    EXPECT_TRUE(rows[4].startsWith(u"{\\rtf"_s)); // 器名缺字 1: rich text
    EXPECT_EQ(rows[5], u"C4"_s);                   // empty 出處: no line
    EXPECT_EQ(rows[6], u"S1"_s);
    EXPECT_EQ(rows[7], u"說文"_s);

    // Ancient-script code rows are drawn in their own script font, not in the font the load was
    // given.
    EXPECT_EQ(tree->RowFontName(1), u"Qenli甲骨文"_s);
    // The bronze code row holds 2 as row data, the number its text B2 shows.
    EXPECT_EQ(tree->RowData(3), 2);
    EXPECT_EQ(tree->RowCell(4).CellTextFormat(), 1);
    EXPECT_EQ(tree->RowTag(4).toString(), u"2毛公鼎"_s);
    EXPECT_EQ(tree->RowData(4), -9999);
    // The Chu code row, having no source line beneath it, takes the tree's picture 66.
    EXPECT_EQ(tree->RowPicture(5), tree->TreePicture66());
    EXPECT_EQ(tree->RowTag(7).toInt(), 3);
    EXPECT_EQ(tree->RowFontSize(7), 12.0f);
    EXPECT_EQ(tree->RowFontName(6), u"北師大說文小篆"_s);
    EXPECT_TRUE(tree->RowExpanded(0));
    EXPECT_EQ(statusText(), QString());
}

// The load names the seal variant font with seal number 1. The root still resolves to 峰 with
// number 11, and the seal code row keeps the given font rather than the usual seal font.
TEST_F(EvolutionWindowTest, ASealNumberGivenInTheVariantFontKeepsThatFont)
{
    window->載入字形(u"北師大說文重文"_s, u"S1"_s, 1);
    EXPECT_EQ(rowTexts(*window).value(0), u"峰"_s);
    EXPECT_EQ(tree->RowData(0), 11);
    EXPECT_EQ(tree->RowFontName(6), u"北師大說文重文"_s);
}

// With every script unchecked, the root stands alone, unexpanded, with picture 66, and the status
// keeps "old" instead of being emptied.
TEST_F(EvolutionWindowTest, NoCheckedScriptLeavesTheRootAloneAndTheStatus)
{
    for (const QString &item : {u"mnu_甲骨文選項"_s, u"mnu_金文選項"_s, u"mnu_楚系文字選項"_s, u"mnu_小篆選項"_s})
        check(item, false);
    mainBoxes(*main).txt狀態->setText(u"old"_s);
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    EXPECT_EQ(rowTexts(*window), QStringList{u"峰"_s});
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture66());
    EXPECT_FALSE(tree->RowExpanded(0));
    EXPECT_EQ(statusText(), u"old"_s);
}

// Each load here finds no script rows: S3 has no regular-script number, 77 has no bronze row and 口
// has none, so only the root remains; the root of 口 carries tag 0.
TEST_F(EvolutionWindowTest, MissingRowsShowWhatIsThere)
{
    window->載入字形(u"北師大說文小篆"_s, u"S3"_s, 3); // no 楷書編號
    EXPECT_EQ(rowTexts(*window), QStringList{u"S3"_s});
    window->載入字形(u"Qenli金文"_s, u"x"_s, 77); // no such bronze row
    EXPECT_EQ(rowTexts(*window), QStringList{u"x"_s});
    window->載入字形(u"標楷體"_s, u"口"_s, 1);
    EXPECT_EQ(rowTexts(*window), QStringList{u"口"_s});
    EXPECT_EQ(tree->RowTag(0).toInt(), 0);
}

TEST_F(EvolutionWindowTest, MingStyleMovesTheRootAndSealSourceOnly)
{
    // The style is set before the load, so the root and the seal source row come out in 細明體, while
    // the oracle source row at index 2 stays in 標楷體.
    state.fontName = u"細明體"_s;
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    EXPECT_EQ(tree->RowFontName(0), u"細明體"_s);
    EXPECT_EQ(tree->RowFontName(2), u"標楷體"_s);
    EXPECT_EQ(tree->RowFontName(7), u"細明體"_s);
}

// The main window's style step: ancient-script rows keep their fonts, the
// regular-script rows follow the style and the rich-text vessel name is
// written anew in it; the tree-wide font stays.
TEST_F(EvolutionWindowTest, StyleStepKeepsAncientFontsAndRewritesRichText)
{
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    const QStringList kaiRows = rowTexts(*window);
    ASSERT_EQ(kaiRows.size(), 8);
    const QString treeFont = tree->TreeFontName();
    // Indices of the four ancient-script code rows, whose fonts are recorded before the style step
    // so they can be compared after it.
    const int ancientRows[] = {1, 3, 5, 6};
    QStringList ancientFonts;
    for (int row : ancientRows)
        ancientFonts.append(tree->RowFontName(row));

    // Sets the combo text first, then runs its click handler, because the handler takes the new
    // style from the box.
    mainBoxes(*main).cbo字型名稱->setCurrentText(u"細明體"_s);
    main->cbo字型名稱_click();
    EXPECT_EQ(state.fontName, u"細明體"_s);
    for (size_t i = 0; i < std::size(ancientRows); ++i)
        EXPECT_EQ(tree->RowFontName(ancientRows[i]), ancientFonts[qsizetype(i)]) << ancientRows[i];
    for (int row : {0, 2, 7})
        EXPECT_EQ(tree->RowFontName(row), u"細明體"_s) << row;
    EXPECT_EQ(tree->TreeFontName(), treeFont);
    const QString mingVessel = tree->RowText(4);
    EXPECT_TRUE(mingVessel.startsWith(u"{\\rtf"_s));
    // The vessel row's rich text is written anew in the new style, so its text differs from the
    // one written in 標楷體.
    EXPECT_NE(mingVessel, kaiRows[4]);
    EXPECT_EQ(tree->RowCell(4).CellTextFormat(), 1);
    EXPECT_EQ(tree->RowTag(4).toString(), u"2毛公鼎"_s);

    // A fresh load in the new style writes the same rich text.
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    EXPECT_EQ(tree->RowText(4), mingVessel);

    mainBoxes(*main).cbo字型名稱->setCurrentText(u"標楷體"_s);
    main->cbo字型名稱_click();
    // Going back to 標楷體 gives exactly the first load's rows again, rich text included.
    EXPECT_EQ(rowTexts(*window), kaiRows);
    for (int row : {0, 2, 7})
        EXPECT_EQ(tree->RowFontName(row), u"標楷體"_s) << row;
}

} // namespace
