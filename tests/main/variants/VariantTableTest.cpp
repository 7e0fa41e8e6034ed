// The variant table: the tree's shape for none, one and several groups, the
// category pictures, the seal heads, fonts, the status line and the count.
#include "VariantWindowFixture.h"

#include "GlyphWindowArtwork.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Each test starts with the variant table already open; table and tree point into the main window
// that the base fixture owns and builds in its own SetUp.
class VariantTableTest : public VariantWindowFixture
{
protected:
    void SetUp() override
    {
        VariantWindowFixture::SetUp();
        // The base SetUp has to run first because it creates main. treeOf then finds the window's
        // tree by its object name.
        table = &open(windowKind::variantTable);
        tree = &treeOf(*table);
    }

    GlyphWindowFrame *table = nullptr;
    TList *tree = nullptr;
};

TEST_F(VariantTableTest, SeveralGroupsHangUnderTheGlyphAsRoot)
{
    // 峯 is 編號 10, which sits in two 異體字表 groups: as a variant in group 1 and as the seal head of
    // group 2. That is why the glyph becomes the root row, with each group hanging under it.
    table->載入字形(u"標楷體"_s, u"峯"_s, 10);
    // Group 1: head 峰 with 峯 崶 U+E001 篆; group 2: seal head 峯 (itself:
    // the main table has no 楷書編號) with 峰.
    ASSERT_EQ(rowTexts(*table),
              (QStringList{u"峯"_s, u"峰"_s, u"峯"_s, u"崶"_s, QString(QChar(0xE001)), u"篆"_s, u"峯"_s, u"峰"_s}));
    // Rows 0, 1 and 6 are the root and the two group heads. The root gets picture 17 and both
    // heads get picture 64, and row 6 carries the seal head's 編號 10 as its data.
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture17());
    EXPECT_TRUE(tree->RowExpanded(0));
    EXPECT_EQ(tree->RowPicture(1), tree->TreePicture64());
    EXPECT_TRUE(tree->RowExpanded(1));
    EXPECT_EQ(tree->RowPicture(6), tree->TreePicture64());
    EXPECT_EQ(tree->RowData(6), 10);
    // The picture index follows each row's 類別 in 異體字表. For example, 峯 in group 1 has 類別 7, so row
    // 2 shows picture 7.
    EXPECT_EQ(tree->RowPictureIndex(2), 7);  // 俗字
    EXPECT_EQ(tree->RowPictureIndex(3), -1); // 類別 9 has no picture
    EXPECT_EQ(tree->RowPictureIndex(4), -1); // Null
    EXPECT_EQ(tree->RowPictureIndex(5), 3);  // 小篆
    EXPECT_EQ(tree->RowPictureIndex(7), 2);  // 簡化字
    EXPECT_EQ(tree->DisplayStyle(), 2);
    EXPECT_EQ(tree->ListPicture(7).id(), u"img俗字"_s);
    // Row 4 is 編號 13, whose 字形 is Null, and it is the one row here tagged 1 rather than 0.
    EXPECT_EQ(tree->RowTag(4).toInt(), 1); // 字形 Null
    EXPECT_EQ(tree->RowTag(3).toInt(), 0);
    // The row's font comes from its 字體. Row 4 has 字體 3 and takes the 外字集三 face of the chosen font,
    // while row 5 (篆, 字體 13) takes the seal font.
    EXPECT_EQ(tree->RowFontName(4), u"標楷體外字集三"_s);
    EXPECT_EQ(tree->RowFontName(5), u"北師大說文小篆"_s);
    // The count covers group members only, not the root. Group 1 has 5 members and group 2 has 2,
    // giving 7; the eight rows less the root also make 7.
    EXPECT_EQ(statusText(), u"載入完畢！ 共 7 個字形"_s);
    EXPECT_EQ(state.variantStatusText, statusText());
    EXPECT_EQ(state.loadedGlyphCount, 7);
}

TEST_F(VariantTableTest, OneGroupShowsItsHeadAsTheTopRow)
{
    // 崶 (12) is only in group 1, so the group's head 峰 (11) is the top row, with data 11, and its
    // four variants sit under it. All 5 rows are counted.
    table->載入字形(u"標楷體"_s, u"崶"_s, 12);
    ASSERT_EQ(rowTexts(*table), (QStringList{u"峰"_s, u"峯"_s, u"崶"_s, QString(QChar(0xE001)), u"篆"_s}));
    EXPECT_EQ(tree->RowData(0), 11);
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture17());
    EXPECT_TRUE(tree->RowExpanded(0));
    EXPECT_EQ(tree->ChildRowCount(0), 4);
    EXPECT_EQ(statusText(), u"載入完畢！ 共 5 個字形"_s);
}

TEST_F(VariantTableTest, NoGroupShowsTheGlyphAlone)
{
    // 林 (3) is in no main 異體字表 group. Its 異體字根 group 7 plays no part here, so the glyph stands
    // alone with picture 66, display style 1 and a count of 0.
    table->載入字形(u"標楷體"_s, u"林"_s, 3);
    EXPECT_EQ(rowTexts(*table), QStringList{u"林"_s});
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture66());
    EXPECT_EQ(tree->RowData(0), 3);
    EXPECT_EQ(tree->DisplayStyle(), 1);
    EXPECT_EQ(statusText(), u"載入完畢！ 共 0 個字形"_s);
    EXPECT_EQ(state.loadedGlyphCount, 0);
}

TEST_F(VariantTableTest, MissingNumbersShowWhatIsThere)
{
    // 編號 999 has no row in 檢字表, so the given glyph text is all the table shows.
    table->載入字形(u"標楷體"_s, u"無"_s, 999);
    EXPECT_EQ(rowTexts(*table), QStringList{u"無"_s});
    // A seal number without a row: the glyph as "●".
    table->載入字形(u"北師大說文小篆"_s, QString(), 999);
    EXPECT_EQ(rowTexts(*table), QStringList{u"●"_s});
    EXPECT_EQ(statusText(), u"載入完畢！ 共 0 個字形"_s);
}

TEST_F(VariantTableTest, ABronzeFontVariantShowsInTheStandInOutsideBronze)
{
    // Font entry 13 now names a bronze face. The table window is closed and rebuilt so that the
    // new window reads this entry when it opens.
    state.fontNameTable[13] = u"Qenli金文"_s;
    main->openChildWindow(windowKind::variantTable);
    table->parentWidget()->close();
    // The close leaves the window pending deletion. Running the deferred deletes removes it, so
    // that open() creates a fresh window instead of finding the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GlyphWindowFrame &reopened = open(windowKind::variantTable);
    reopened.載入字形(u"標楷體"_s, u"崶"_s, 12);
    // Row 4 is 篆 with 字體 13, which is bronze now. Outside the bronze window, that row is drawn in
    // hzkf rather than in the bronze face.
    EXPECT_EQ(treeOf(reopened).RowFontName(4), u"hzkf"_s);
}

TEST_F(VariantTableTest, MingStyleFollowsForOrdinaryRowsOnly)
{
    // With a Ming face chosen, the ordinary row and the font-3 row take the Ming names, while the
    // seal row keeps its own font.
    state.fontName = u"細明體"_s;
    table->載入字形(u"標楷體"_s, u"峯"_s, 10);
    EXPECT_EQ(tree->RowFontName(0), u"細明體"_s);
    EXPECT_EQ(tree->RowFontName(4), u"細明體外字集三"_s);
    EXPECT_EQ(tree->RowFontName(5), u"北師大說文小篆"_s);
}

TEST_F(VariantTableTest, EscStopsTheLoadBeforeTheNextGroup)
{
    // Esc arrives while the load lets events run before its query.
    QMetaObject::invokeMethod(
        tree->focusProxy(),
        [this] {
            // This runs from the event loop that the load spins before its query, so the load sees
            // Esc partway through.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(tree->focusProxy(), &esc);
        },
        Qt::QueuedConnection);
    table->載入字形(u"標楷體"_s, u"峯"_s, 10);
    // Only the root row is left and the count is 0, since the stop comes before any group is
    // added.
    EXPECT_EQ(rowTexts(*table), QStringList{u"峯"_s});
    EXPECT_EQ(statusText(), u"載入完畢！ 共 0 個字形"_s);
    table->載入字形(u"標楷體"_s, u"峯"_s, 10);
    // A later load gets all 8 rows, so the Esc does not carry over to the next load.
    EXPECT_EQ(rowTexts(*table).size(), 8);
}

TEST_F(VariantTableTest, ANewerLoadWinsOverOneThatLetsEventsRun)
{
    QMetaObject::invokeMethod(
        table, [this] { table->載入字形(u"標楷體"_s, u"崶"_s, 12); }, Qt::QueuedConnection);
    table->載入字形(u"標楷體"_s, u"峯"_s, 10);
    // The result is that of 崶: head 峰 on top, 5 rows and a count of 5.
    EXPECT_EQ(rowTexts(*table).value(0), u"峰"_s);
    EXPECT_EQ(rowTexts(*table).size(), 5);
    EXPECT_EQ(statusText(), u"載入完畢！ 共 5 個字形"_s);
    EXPECT_EQ(state.loadedGlyphCount, 5);
}

} // namespace
