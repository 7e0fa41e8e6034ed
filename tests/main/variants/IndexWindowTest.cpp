// The index window: the groups and editions the options choose, the bronze
// supplement, the Big5 bound and missing rows.
#include "MainWindowBoxes.h"
#include "VariantWindowFixture.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The sixteen index options; each test's SetUp checks all of them.
const QStringList allOptions = {
    u"mnu_遠東漢語大字典選項"_s, u"mnu_建宏漢語大字典選項"_s, u"mnu_中文大辭典選項"_s, u"mnu_說文解字詁林選項"_s,
    u"mnu_中華說文解字選項"_s,   u"mnu_金文編選項"_s,         u"mnu_金文詁林選項"_s,   u"mnu_殷周金文集成器號選項"_s,
    u"mnu_殷周金文集成引得選項"_s, u"mnu_甲骨刻辭類纂選項"_s,   u"mnu_甲骨文字詁林選項"_s, u"mnu_甲骨文字集釋選項"_s,
    u"mnu_楚系簡帛文字編選項"_s, u"mnu_楚系文字出處選項"_s,   u"mnu_Unicode選項"_s,    u"mnu_Big5選項"_s};

// Fixture that checks every index option and then opens the index window.
class IndexWindowTest : public VariantWindowFixture
{
protected:
    void SetUp() override
    {
        VariantWindowFixture::SetUp();
        for (const QString &item : allOptions)
            check(item);
        window = &open(windowKind::index);
        tree = &treeOf(*window);
    }

    GlyphWindowFrame *window = nullptr;
    TList *tree = nullptr;
};

TEST_F(IndexWindowTest, EveryCheckedWorkWithAPlaceIsShown)
{
    // Seeds the status with "old" so the last check shows that the load empties it.
    mainBoxes(*main).txt狀態->setText(u"old"_s);
    window->載入字形(u"標楷體"_s, u"峰"_s, 11);
    // A work with an empty field still gets its labelled row, as in 部首: and 墓號-簡號:, with nothing
    // after the colon.
    const QStringList expected = {
        u"峰"_s,
        u"漢語大字典"_s, u"部首:山"_s, u"遠東圖書公司"_s, u"冊-頁-字:1-2-3"_s,
        u"中文大辭典(中華學術院)"_s, u"部首:"_s, u"冊-編號:3-456"_s,
        u"說文解字"_s, u"部首:一"_s, u"卷:九下"_s, u"說文解字詁林(鼎文書局)"_s, u"冊-頁:8-100"_s,
        u"金文"_s, u"金文編(中華書局)"_s, u"編號-行-字:1-2-3"_s, u"殷周金文集成(中國社科院考古所)"_s, u"器號:2841"_s,
        u"甲骨文"_s, u"甲骨文字集釋(Qenlium)"_s, u"卷-頁:9-3001"_s,
        u"楚系文字"_s, u"出處"_s, u"墓號-簡號:"_s,
        u"Unicode 3.2"_s, u"5CF0"_s,
        u"Big5"_s, u"AE70"_s};
    EXPECT_EQ(rowTexts(*window), expected);
    // Row 0, the root, is skipped. Every other row carries data -9999, tag 3 and size 12, and each
    // row that has children comes out expanded.
    for (int row = 1; row < tree->RowCount(); ++row) {
        EXPECT_EQ(tree->RowData(row), -9999);
        EXPECT_EQ(tree->RowTag(row).toInt(), 3);
        EXPECT_EQ(tree->RowFontSize(row), 12.0f);
        if (tree->ChildRowCount(row) > 0) {
            EXPECT_TRUE(tree->RowExpanded(row)) << row;
        }
    }
    EXPECT_EQ(tree->RowData(0), 11);
    EXPECT_EQ(statusText(), QString());
}

TEST_F(IndexWindowTest, NoOptionLeavesTheRootAlone)
{
    for (const QString &item : allOptions)
        check(item, false);
    // With no options checked, the seal number still resolves to 峰 with number 11, but no work
    // rows are added.
    window->載入字形(u"北師大說文小篆"_s, u"S1"_s, 1);
    EXPECT_EQ(rowTexts(*window), QStringList{u"峰"_s});
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture66());
    EXPECT_EQ(tree->RowData(0), 11);
}

TEST_F(IndexWindowTest, AGlyphWithoutBronzeNumberTakesTheSupplement)
{
    // 峯 has no bronze number, so its bronze group takes the supplement's edition and row instead.
    window->載入字形(u"標楷體"_s, u"峯"_s, 10);
    EXPECT_EQ(rowTexts(*window), (QStringList{u"峯"_s, u"金文"_s, u"金文編(中華書局)"_s, u"編號-行-字:9-9-9"_s,
                                              u"殷周金文集成引得(中華書局)"_s, u"編號-頁碼:7-77"_s, u"Big5"_s,
                                              u"AE6F"_s}));
}

TEST_F(IndexWindowTest, MissingRowsShowTheGlyphAlone)
{
    // Neither S3, which has no regular-script number, nor 無 with number 99999 yields any work
    // rows; the lone root takes picture 66.
    window->載入字形(u"北師大說文小篆"_s, u"S3"_s, 3);
    EXPECT_EQ(rowTexts(*window), QStringList{u"S3"_s});
    window->載入字形(u"標楷體"_s, u"無"_s, 99999);
    EXPECT_EQ(rowTexts(*window), QStringList{u"無"_s});
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture66());
}

} // namespace
