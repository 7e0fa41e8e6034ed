// The frame the four glyph windows share: opening, tags and open flags, the
// lock, the number guard, the first load, closing and the selection step.
#include "VariantWindowFixture.h"

#include "MainWindowBoxes.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One window kind with its expected object name, caption, menu item and open flag. The flag is a
// pointer to a SharedState member, so one test reads each window's flag through state.*openFlag.
struct WindowCase {
    WindowKind kind;
    const char16_t *name;
    const char16_t *caption;
    bool SharedState::*openFlag;
    const char16_t *menuItem;
};

// One case per glyph window; the parameterized suite below runs every test once per row.
const WindowCase windowCases[] = {
    {windowKind::variantTable, u"frm異體字表", u"異體字表", &SharedState::variantTableWindowOpen, u"mnu_異體字表"},
    {windowKind::variantComponent, u"frm異體字根", u"異體字根", &SharedState::variantComponentWindowOpen,
     u"mnu_異體字根"},
    {windowKind::evolution, u"frm字形演變", u"字形演變", &SharedState::evolutionWindowOpen, u"mnu_字形演變"},
    {windowKind::index, u"frm字形索引", u"字形索引", &SharedState::indexWindowOpen, u"mnu_字形索引"},
};

class GlyphWindowFrameTest : public VariantWindowFixture, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(GlyphWindowFrameTest, OpensOnceWithItsTagAndFlagAndClosesClean)
{
    const WindowCase &c = GetParam();
    GlyphWindowFrame &window = open(c.kind);
    // A second open of the same kind returns the window already open instead of making a new one.
    EXPECT_EQ(&open(c.kind), &window);
    EXPECT_EQ(window.objectName(), QString::fromUtf16(c.name));
    // The registry tag is the kind's number written as text.
    EXPECT_EQ(WindowRegistry::tag(&window), QString::number(c.kind));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf16(c.caption));
    EXPECT_TRUE(state.*c.openFlag);
    // A new window starts unlocked, with lock tag "0".
    EXPECT_EQ(window.lockTag(), u"0"_s);

    // Disabling the menu item first lets the check after closing show that the close enables it
    // again.
    main->menuItem(QString::fromUtf16(c.menuItem))->setEnabled(false);
    window.parentWidget()->close();
    // Runs the pending deferred deletions, so the checks below see the state after the window is
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(state.*c.openFlag);
    EXPECT_EQ(main->loadedWindows().findByKind(c.kind), nullptr);
    EXPECT_TRUE(main->menuItem(QString::fromUtf16(c.menuItem))->isEnabled());
    // With the window gone, the active kind falls back to the main window.
    EXPECT_EQ(state.activeWindowKind, windowKind::mainWindow);
}

TEST_P(GlyphWindowFrameTest, LockedWindowAndNumbersBelowOneChangeNothing)
{
    const WindowCase &c = GetParam();
    GlyphWindowFrame &window = open(c.kind);
    window.載入字形(u"標楷體"_s, u"峰"_s, 11);
    const QStringList loaded = rowTexts(window);
    ASSERT_FALSE(loaded.isEmpty());
    mainBoxes(*main).txt狀態->setText(u"before"_s);

    // Any number below one leaves the rows as the first load made them, whether it is 0, -1 or far
    // negative.
    for (qint32 number : {0, -1, -999999}) {
        window.載入字形(u"標楷體"_s, u"口"_s, number);
        EXPECT_EQ(rowTexts(window), loaded) << number;
    }
    auto *lock = window.findChild<QLabel *>(u"imglock"_s);
    // One click on the lock sets the tag to "1", appends (鎖定) to the caption and switches the
    // tooltip to the unlock text.
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(window.lockTag(), u"1"_s);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf16(c.caption) + u"(鎖定)"_s);
    EXPECT_EQ(lock->toolTip(), u"解除鎖定"_s);
    // While locked, even a valid number changes neither the rows nor the status.
    window.載入字形(u"標楷體"_s, u"口"_s, 1);
    EXPECT_EQ(rowTexts(window), loaded);
    EXPECT_EQ(statusText(), u"before"_s);

    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(window.lockTag(), u"0"_s);
    EXPECT_EQ(lock->toolTip(), u"鎖定"_s);
    EXPECT_EQ(rowTexts(window), loaded); // unlocking does not reload
}

TEST_P(GlyphWindowFrameTest, FirstLoadShowsTheMainWindowsGlyph)
{
    // The glyph number and the glyph box are set before the open, because opening runs the first
    // load from them.
    state.currentGlyphNumber = 11;
    mainBoxes(*main).txt字形->setText(u"峰"_s);
    GlyphWindowFrame &window = open(GetParam().kind);
    EXPECT_TRUE(rowTexts(window).contains(u"峰"_s));
}

TEST_P(GlyphWindowFrameTest, ResizeKeepsTheTreesMargins)
{
    GlyphWindowFrame &window = open(GetParam().kind);
    TList &tree = treeOf(window);
    window.resize(500, 400);
    // The tree keeps equal margins on both sides: its width is the window width minus twice its
    // left offset, and likewise for the height.
    EXPECT_EQ(tree.width(), 500 - 2 * tree.x());
    EXPECT_EQ(tree.height(), 400 - 2 * tree.y());
    const QSize before = tree.size();
    // A window exactly twice the offsets would leave the tree no room, so the tree keeps its
    // previous size instead.
    window.resize(2 * tree.x(), 2 * tree.y());
    EXPECT_EQ(tree.size(), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, GlyphWindowFrameTest, ::testing::ValuesIn(windowCases));

using GlyphWindowFrameStartTest = VariantWindowFixture;

// When the glyph box holds only a composition symbol, the variant table shows a single empty root
// row and the components window shows no rows at all.
TEST_F(GlyphWindowFrameStartTest, AGlyphBoxHoldingOneCompositionSymbolGivesNoFirstLoad)
{
    state.currentGlyphNumber = 11;
    mainBoxes(*main).txt字形->setText(state.connectionSymbols[1]);
    GlyphWindowFrame &table = open(windowKind::variantTable);
    EXPECT_EQ(rowTexts(table), QStringList{QString()});
    GlyphWindowFrame &components = open(windowKind::variantComponent);
    EXPECT_TRUE(rowTexts(components).isEmpty());
}

// The table's rows remember the script they were loaded in: row 0 is regular script and row 1 is
// seal.
TEST_F(GlyphWindowFrameStartTest, SelectionPassesTheRowsScriptToTheOtherWindows)
{
    check(u"mnu_小篆選項"_s);
    GlyphWindowFrame &evolution = open(windowKind::evolution);
    GlyphWindowFrame &table = open(windowKind::variantTable);
    // Seal group 5: the seal head's glyph has no seal number, so it is shown
    // as its regular-script glyph 林 (main 3); the head S1 is a seal glyph.
    table.載入字形(u"北師大說文小篆"_s, u"S1"_s, 1);
    ASSERT_EQ(rowTexts(table), (QStringList{u"林"_s, u"S1"_s, u"S3"_s}));
    EXPECT_EQ(table.rowScriptFontName(0), u"標楷體"_s);
    EXPECT_EQ(table.rowScriptFontName(1), u"北師大說文小篆"_s);

    // Selecting the seal row S1 makes 峰 the main glyph, reloads the evolution window with it and
    // puts the variant status in the status box.
    clickRow(table, 1);
    EXPECT_EQ(treeOf(table).CurrentRow(), 1);
    EXPECT_EQ(mainBoxes(*main).txt字形->text(), u"峰"_s);
    EXPECT_EQ(rowTexts(evolution).value(0), u"峰"_s);
    EXPECT_EQ(statusText(), state.variantStatusText);

    // Selecting row 0 makes 林 the main glyph; the evolution window shows 林 alone because no script
    // rows were found for it.
    clickRow(table, 0);
    EXPECT_EQ(mainBoxes(*main).txt字形->text(), u"林"_s);
    EXPECT_EQ(rowTexts(evolution), QStringList{u"林"_s});
}

// A click on a source row such as 說文 leaves the index untouched, while a click on the
// one-character root row reloads the index with 峰.
TEST_F(GlyphWindowFrameStartTest, EvolutionSelectionActsOnOneCharacterRowsOnly)
{
    check(u"mnu_小篆選項"_s);
    GlyphWindowFrame &index = open(windowKind::index);
    GlyphWindowFrame &evolution = open(windowKind::evolution);
    evolution.載入字形(u"標楷體"_s, u"峰"_s, 11);
    const QStringList rows = rowTexts(evolution);
    ASSERT_TRUE(rows.contains(u"說文"_s));
    index.載入字形(u"標楷體"_s, u"口"_s, 1);
    const QStringList indexRows = rowTexts(index);

    clickRow(evolution, int(rows.indexOf(u"說文"_s)));
    EXPECT_EQ(rowTexts(index), indexRows);
    clickRow(evolution, 0);
    EXPECT_EQ(rowTexts(index).value(0), u"峰"_s);
}

} // namespace
