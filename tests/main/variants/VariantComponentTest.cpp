// The variant components window: a head that is the glyph, a variant that
// is, no group, and numbers given in an ancient script.
#include "VariantWindowFixture.h"

#include "GlyphWindowArtwork.h"

using namespace Qt::StringLiterals;

namespace {

class VariantComponentTest : public VariantWindowFixture
{
protected:
    void SetUp() override
    {
        VariantWindowFixture::SetUp();
        window = &open(windowKind::variantComponent);
        tree = &treeOf(*window);
    }

    GlyphWindowFrame *window = nullptr;
    TList *tree = nullptr;
};

TEST_F(VariantComponentTest, AGlyphHeadingItsOnlyGroupIsTheTopRow)
{
    window->載入字形(u"標楷體"_s, u"口"_s, 1);
    ASSERT_EQ(rowTexts(*window), (QStringList{u"口"_s, u"木"_s, u"林"_s}));
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture17());
    EXPECT_TRUE(tree->RowExpanded(0));
    EXPECT_EQ(tree->RowPicture(1), glyphWindowArtwork::variantComponent()); // 形碼 2
    EXPECT_EQ(tree->RowPicture(2), tree->TreePicture66()); // 林 is a formula
    EXPECT_EQ(statusText(), u"載入完畢！ 共 3 個字形"_s);
}

TEST_F(VariantComponentTest, AVariantGlyphIsTheRootAboveTheHead)
{
    window->載入字形(u"標楷體"_s, u"木"_s, 2);
    // The root shows 字碼, which falls back to 字形 when Null.
    ASSERT_EQ(rowTexts(*window), (QStringList{u"木"_s, u"口"_s, u"木"_s, u"林"_s}));
    EXPECT_EQ(tree->RowPicture(1), tree->TreePicture64());
    EXPECT_EQ(tree->RowData(0), 2);
    EXPECT_EQ(tree->RowTag(1).toInt(), 0);
}

TEST_F(VariantComponentTest, NoGroupShowsTheGlyphAloneAndScriptsMapToRegular)
{
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    EXPECT_EQ(rowTexts(*window), QStringList{u"峰"_s});
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture66());
    window->載入字形(u"北師大說文重文"_s, u"S2"_s, 2); // seal 2 is 林 (main 3)
    EXPECT_EQ(rowTexts(*window), (QStringList{u"林"_s, u"口"_s, u"木"_s, u"林"_s}));
    EXPECT_EQ(tree->RowData(0), 3);
    EXPECT_EQ(state.currentGlyphRecordset, state.mainGlyphRecordset);
}

// A component as it stands is a normal result: its picture is not the one
// the structure window gives a component the database does not hold.
TEST_F(VariantComponentTest, PlainComponentsShowAPictureOfTheirOwnNotTheMissingOne)
{
    const Picture plain = glyphWindowArtwork::variantComponent();
    EXPECT_NE(plain, tree->TreePicture33());
    EXPECT_FALSE(plain.image().isNull());

    window->載入字形(u"標楷體"_s, u"山"_s, 15); // no group, 連接符號 0
    ASSERT_EQ(rowTexts(*window), QStringList{u"山"_s});
    EXPECT_EQ(tree->RowPicture(0), plain);

    window->載入字形(u"標楷體"_s, u"林"_s, 3); // 林 under 口: 木 形碼 2, 林 a formula
    ASSERT_EQ(rowTexts(*window), (QStringList{u"林"_s, u"口"_s, u"木"_s, u"林"_s}));
    EXPECT_EQ(tree->RowPicture(2), plain);
    EXPECT_EQ(tree->RowPicture(3), tree->TreePicture66());
    for (int row = 0; row < tree->RowCount(); ++row)
        EXPECT_NE(tree->RowPicture(row), tree->TreePicture33()) << row;
}

TEST_F(VariantComponentTest, AScriptRowWithoutRegularNumberStandsAlone)
{
    window->載入字形(u"北師大說文小篆"_s, u"S3"_s, 3);
    EXPECT_EQ(rowTexts(*window), QStringList{u"S3"_s});
    EXPECT_EQ(window->rowScriptFontName(0), u"北師大說文小篆"_s);
    EXPECT_EQ(statusText(), u"載入完畢！ 共 0 個字形"_s);
}

} // namespace
