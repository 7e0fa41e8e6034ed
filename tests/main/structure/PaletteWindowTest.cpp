// The component palette window: the members of a symbol class, its stroke
// filters, its picks and the switch of its class.
#include "StructureWindowFixture.h"

#include "MainWindowBoxes.h"
#include "frm部件範例.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Window kinds double as palette classes; a palette's registry tag is its class number, as the tag
// checks below show.
constexpr WindowKind componentClass = 3; // 字根
constexpr WindowKind symbolsClass = 10;  // 符號
constexpr WindowKind trigramClass = 9;   // 八卦
constexpr WindowKind sealClass = 4;      // 小篆獨體字

// Four 字根 members with 筆畫 3, 4, 2 and 8; 木 and 林 have 首筆 1, which the first-stroke filter relies
// on.
const QString memberRows = uR"sql(
INSERT INTO 字根 (字形, 編號, 筆畫, 首筆) VALUES
    ('口', 1, 3, 2), ('木', 2, 4, 1), ('乂', 3, 2, 3), ('林', 4, 8, 1);
INSERT INTO 八卦 (字形, 編號) VALUES ('乾', 1), ('坤', 2);
)sql"_s;

class PaletteWindowTest : public StructureWindowFixture
{
protected:
    // Starts with the stroke-count box on "1-99": the start-up leaves it on
    // "1", which a palette opened then takes as its filter.
    void startWithAnyStrokeCount(const QString &mainRows)
    {
        start(mainRows);
        mainBoxes(*main).cbo筆畫->setCurrentIndex(0);
    }

    QStringList texts()
    {
        QStringList result;
        // Row 0 is always the heading, followed by the members.
        for (int row = 0; row < paletteTree().RowCount(); ++row)
            result.append(paletteTree().RowText(row));
        return result;
    }
};

TEST_F(PaletteWindowTest, ListsTheMembersOfItsClassUnderAHeading)
{
    startWithAnyStrokeCount(memberRows);
    frm部件範例 &palette = openPalette(componentClass);
    EXPECT_EQ(palette.windowTitle(), u"字根"_s);
    EXPECT_EQ(WindowRegistry::tag(&palette), u"3"_s);
    QStringList rows = rowsOf(paletteTree());
    EXPECT_EQ(rows.takeFirst(), u"1-99畫 3 0"_s);
    // Members are sorted before comparing, so their order in the tree is not checked.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{u"乂 3 -999999"_s, u"口 0 10"_s, u"木 0 11"_s, u"林 0 22"_s}));
    EXPECT_TRUE(paletteTree().RowExpanded(0));
    // Five counts the heading and the four members.
    EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"5 個部件"_s);
    EXPECT_EQ(paletteTree().TreeFontName(), state.fontName);
}

TEST_F(PaletteWindowTest, APaletteOpenedAfterStartUpTakesTheStrokeBoxesFilter)
{
    start(memberRows);
    openPalette(componentClass);
    // No member has one stroke, so only the heading 1畫 shows.
    EXPECT_EQ(texts(), QStringList{u"1畫"_s});
}

TEST_F(PaletteWindowTest, StrokeFiltersNarrowTheMembersAndNameTheHeading)
{
    startWithAnyStrokeCount(memberRows);
    frm部件範例 &palette = openPalette(componentClass);
    // 4 strokes with any first stroke leaves only 木.
    palette.部件查詢(4, 0);
    EXPECT_EQ(texts(), (QStringList{u"4畫"_s, u"木"_s}));
    // Any stroke count with first-stroke item 1 leaves 木 and 林; the heading adds that item's text
    // from the first-stroke box.
    palette.部件查詢(0, 1);
    EXPECT_EQ(texts(), (QStringList{u"1-99畫("_s + mainBoxes(*main).cbo首筆->itemText(1) + u")"_s, u"木"_s, u"林"_s}));
    // No member has 12 strokes, so only the heading remains and the status counts it alone.
    palette.部件查詢(12, 0);
    EXPECT_EQ(texts(), QStringList{u"12畫"_s});
    EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"1 個部件"_s);
}

TEST_F(PaletteWindowTest, TheStrokeBoxesReloadThePalette)
{
    startWithAnyStrokeCount(memberRows);
    openPalette(componentClass);
    EXPECT_TRUE(mainBoxes(*main).cbo筆畫->isEnabled());
    mainBoxes(*main).cbo筆畫->setCurrentIndex(3);
    // activated is emitted by hand because setCurrentIndex does not emit it; index 3 gives 3畫 and
    // 口.
    mainBoxes(*main).cbo筆畫->activated(3);
    EXPECT_EQ(texts(), (QStringList{u"3畫"_s, u"口"_s}));
}

TEST_F(PaletteWindowTest, SymbolsAndTrigramsAreHeadedByTheirNameWhateverTheFilter)
{
    startWithAnyStrokeCount(memberRows);
    frm部件範例 &palette = openPalette(trigramClass);
    // Trigrams ignore the stroke filter: both stay, under the class name.
    palette.部件查詢(5, 2);
    EXPECT_EQ(texts(), (QStringList{u"八卦"_s, u"乾"_s, u"坤"_s}));
    EXPECT_FALSE(mainBoxes(*main).cbo筆畫->isEnabled());
    state.pendingWindowKind = symbolsClass;
    main->openChildWindow(symbolsClass);
    EXPECT_EQ(paletteTree().RowText(0), u"符號"_s);
    // Fifteen rows are the heading and fourteen symbols.
    EXPECT_EQ(paletteTree().RowCount(), 15);
}

TEST_F(PaletteWindowTest, AClassWithoutMembersShowsItsHeadingOnlyAndPicksNothing)
{
    // No rows are added, so 小篆獨體字 has no members and clicking the heading loads no glyph window.
    startWithAnyStrokeCount({});
    openGlyphWindow(windowKind::variantTable);
    openPalette(sealClass);
    EXPECT_EQ(texts(), QStringList{u"1-99畫"_s});
    EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"1 個部件"_s);
    clickRow(paletteTree(), 0);
    EXPECT_TRUE(loadCalls.isEmpty());
}

// A class the database holds no member of says so above the tree, whatever
// the filters; a filter that leaves a full class empty does not.
TEST_F(PaletteWindowTest, AClassWithoutAnyMemberSaysSoInOneLine)
{
    startWithAnyStrokeCount(memberRows);
    frm部件範例 &palette = openPalette(sealClass);
    const auto *notice = palette.findChild<QLabel *>(u"lblEmptyClass"_s);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->text().isEmpty());
    EXPECT_FALSE(notice->text().contains(u'\n'));
    EXPECT_FALSE(notice->wordWrap());
    EXPECT_EQ(texts(), QStringList{u"1-99畫"_s}) << "the heading stays";
    // The notice pushes the tree down below it.
    EXPECT_GT(paletteTree().y(), notice->geometry().bottom()) << "the tree below the line";
    palette.部件查詢(5, 2);
    EXPECT_TRUE(notice->isVisible());

    // Switching class reuses the same palette, so the notice pointer stays valid.
    openPalette(componentClass);
    EXPECT_FALSE(notice->isVisible());
    palette.部件查詢(12, 0);
    EXPECT_EQ(texts(), QStringList{u"12畫"_s});
    EXPECT_FALSE(notice->isVisible()) << "the class has members, the filter leaves none";
    EXPECT_EQ(paletteTree().y(), paletteTree().x()) << "equal margins again";
}

// A palette opened in the run (not placed from the settings) is tall enough
// for all its rows when the main window's area has room for them.
TEST_F(PaletteWindowTest, OpensTallEnoughToShowEverySymbol)
{
    startWithAnyStrokeCount(memberRows);
    main->showNormal();
    main->setGeometry(0, 0, 900, 1200);
    QCoreApplication::processEvents();
    // The font size is raised before opening so that the rows need more height.
    state.fontSize = 28;
    frm部件範例 &palette = openPalette(symbolsClass);
    QCoreApplication::processEvents();
    ASSERT_EQ(paletteTree().RowCount(), 15);
    const auto *frame = dynamic_cast<QMdiSubWindow *>(palette.parentWidget());
    EXPECT_GT(frame->height(), frame->sizeHint().height()) << "taller than the design size";
    const auto *view = paletteTree().findChild<QAbstractItemView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "no row out of sight";
    EXPECT_LE(frame->geometry().bottom(), frame->mdiArea()->viewport()->height());
}

TEST_F(PaletteWindowTest, AClassTooLongForTheAreaOpensAtItsDesignSize)
{
    // Two hundred members, each with 5 strokes and 首筆 1; with the heading that makes 201 rows.
    startWithAnyStrokeCount(uR"sql(
INSERT INTO 字根 (字形, 編號, 筆畫, 首筆)
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
    SELECT char(19968 + i), i, 5, 1 FROM n;
)sql"_s);
    frm部件範例 &palette = openPalette(componentClass);
    ASSERT_EQ(paletteTree().RowCount(), 201);
    const auto *frame = dynamic_cast<QMdiSubWindow *>(palette.parentWidget());
    // Rows that cannot fit leave the frame at its size hint.
    EXPECT_EQ(frame->size(), frame->sizeHint());
}

TEST_F(PaletteWindowTest, PickingAMemberMakesItTheCurrentGlyphAndLoadsTheGlyphWindows)
{
    startWithAnyStrokeCount(memberRows);
    openGlyphWindow(windowKind::variantComponent);
    openGlyphWindow(windowKind::variantTable);
    openPalette(componentClass);
    // Row 0 is the heading, and clicking it loads nothing.
    clickRow(paletteTree(), 0);
    EXPECT_TRUE(loadCalls.isEmpty());
    clickRow(paletteTree(), int(texts().indexOf(u"木"_s)));
    // The number shown is 11, not the 編號 2 that 字根 gives 木.
    EXPECT_EQ(mainBoxes(*main).txt編號->text(), u"11"_s);
    EXPECT_EQ(state.dragText, u"木"_s);
    // variantTable loads before variantComponent, the reverse of their opening order.
    const QList<LoadCall> expected{{windowKind::variantTable, state.fontName, u"木"_s, 11},
                                   {windowKind::variantComponent, state.fontName, u"木"_s, 11}};
    EXPECT_EQ(loadCalls, expected);
    EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"5 個部件"_s);
}

TEST_F(PaletteWindowTest, PickingAMemberLoadsTheStructureWindow)
{
    startWithAnyStrokeCount(memberRows);
    openStructureWindow();
    openPalette(componentClass);
    clickRow(paletteTree(), int(texts().indexOf(u"林"_s)));
    // Picking 林 fills the open structure window, which shows 林 at its root in three rows.
    EXPECT_EQ(structureTree().RowText(0), u"林"_s);
    EXPECT_EQ(structureTree().RowCount(), 3);
}

TEST_F(PaletteWindowTest, SwitchingTheClassKeepsOnePaletteInItsPlace)
{
    startWithAnyStrokeCount(memberRows);
    frm部件範例 &palette = openPalette(componentClass);
    auto *frame = dynamic_cast<QMdiSubWindow *>(palette.parentWidget());
    ASSERT_NE(frame, nullptr);
    // A frame geometry set here must survive the switch to another class.
    frame->setGeometry(40, 30, 250, 300);
    frm部件範例 &switched = openPalette(trigramClass);
    EXPECT_EQ(&switched, &palette);
    EXPECT_EQ(switched.windowTitle(), u"八卦"_s);
    EXPECT_EQ(WindowRegistry::tag(&switched), u"9"_s);
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 250, 300));
    EXPECT_EQ(texts().first(), u"八卦"_s);
}

TEST_F(PaletteWindowTest, ClosingThePaletteEmptiesTheStatusAndDisablesTheFilters)
{
    startWithAnyStrokeCount(memberRows);
    frm部件範例 &palette = openPalette(componentClass);
    // Closing the frame clears the status, disables the stroke filter and drops the palette from
    // the registry.
    dynamic_cast<QMdiSubWindow *>(palette.parentWidget())->close();
    EXPECT_TRUE(mainBoxes(*main).txt狀態->text().isEmpty());
    EXPECT_FALSE(mainBoxes(*main).cbo筆畫->isEnabled());
    EXPECT_EQ(main->loadedWindows().findByKind(componentClass), nullptr);
}

} // namespace
