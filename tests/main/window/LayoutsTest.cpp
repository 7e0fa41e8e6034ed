/*
 * Tests the browse layouts that run as menu commands or public operations. It checks which child
 * windows each layout keeps, closes or opens, the left-to-right order and geometry of the columns,
 * and the stacking of a lower window under an upper one. It also checks how the palette class
 * follows the script and which layout the first run applies. openEverything loads the palette and
 * the six tree windows, then clears the created and opened records, so later checks see only what
 * the layout did. Geometry is compared with the MDI viewport, and heights are converted through
 * the Twips helpers.
 */
#include "ChildWindowFakes.h"

#include "Twips.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr WindowKind search = windowKind::derivation;
constexpr WindowKind structure = windowKind::structure;
constexpr WindowKind variantTable = windowKind::variantTable;
constexpr WindowKind variantComponent = windowKind::variantComponent;
constexpr WindowKind evolution = windowKind::evolution;
constexpr WindowKind index = windowKind::index;
// kangxi and shuowen are plain kind numbers, the two palette classes the radical cases expect.
constexpr WindowKind kangxi = 7;
constexpr WindowKind shuowen = 8;

class LayoutsTest : public ChildWindowFixture
{
protected:
    void SetUp() override { startWithFakeWindows(); }

    // The palette on class 3 and every tree window, in this order.
    void openEverything()
    {
        // Setting the pending kind first makes the palette open on class 3, so
        // RadicalPaletteByScript can see it switch away.
        state.pendingWindowKind = 3;
        window->openChildWindow(3);
        for (WindowKind kind : {search, structure, variantTable, variantComponent, evolution, index})
            window->openChildWindow(kind);
        created.clear();
        opened.clear();
    }

    void apply(const QString &layout) { window->runMenuCommand(layout); }

    int heightTwips(const QWidget *frame) const
    {
        return int(twips::fromPixels(frame->height(), twips::verticalDpi(frame)));
    }
};

struct LayoutCase {
    const char16_t *layout;
    QList<WindowKind> byPlace; // left to right, upper before lower
    // Kinds the layout creates afresh even though openEverything had already loaded them.
    QList<WindowKind> createdAgain;
};

void PrintTo(const LayoutCase &layoutCase, std::ostream *out)
{
    *out << QString::fromUtf16(layoutCase.layout).toStdString();
}

class EveryLayout : public LayoutsTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(EveryLayout, ClosesWhatItDoesNotUseAndArrangesTheRestAsItsPictureShows)
{
    openEverything();
    apply(QString::fromUtf16(GetParam().layout));

    EXPECT_EQ(kindsByPlace(), GetParam().byPlace);
    // As vectors: Qt 6.4's QList == hands memcmp the null data pointers of two
    // empty lists of a plain type, which UndefinedBehaviorSanitizer stops.
    EXPECT_EQ(std::vector(created.begin(), created.end()),
              std::vector(GetParam().createdAgain.begin(), GetParam().createdAgain.end()))
        << "the windows it keeps keep their content";
    // Every layout leaves the search window active.
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), frameOf(search));

    // Columns from the top of the client area; the search has its full height.
    const QSize space = window->mdiArea()->viewport()->size();
    // The search column starts at the viewport origin and takes the viewport's full height.
    EXPECT_EQ(frameOf(search)->geometry(), QRect(QPoint(0, 0), QSize(frameOf(search)->width(), space.height())));
    // QRect::right is x + width - 1, so the columns fill the width exactly when the largest right
    // edge equals the viewport width minus 1.
    int right = 0;
    for (WindowKind kind : GetParam().byPlace)
        right = std::max(right, frameOf(kind)->geometry().right());
    EXPECT_EQ(right, space.width() - 1) << "the columns fill the width";
}

// Only 簡易瀏覽一 creates a window again, the structure window. Every other layout reuses what it
// keeps.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EveryLayout,
    ::testing::Values(LayoutCase{u"簡易瀏覽一", {search, structure, kangxi}, {structure}},
                      LayoutCase{u"簡易瀏覽二", {search, variantTable, structure}, {}},
                      LayoutCase{u"簡易瀏覽三", {search, variantTable, index}, {}},
                      LayoutCase{u"簡易瀏覽四", {search, structure, index}, {}},
                      LayoutCase{u"預設瀏覽一", {search, variantTable, structure, evolution}, {}},
                      LayoutCase{u"預設瀏覽二", {search, structure, variantTable, evolution}, {}},
                      LayoutCase{u"預設瀏覽三", {search, structure, variantTable, index, evolution}, {}},
                      LayoutCase{u"預設瀏覽四", {search, structure, variantTable, kangxi, variantComponent}, {}}));

TEST_F(LayoutsTest, OpensMissingWindowsInTheLayoutsOrder)
{
    apply(u"預設瀏覽三"_s);
    // From no windows at all, 預設瀏覽三 opens its windows in its own order, with index first. That
    // order differs from their final places.
    EXPECT_EQ(opened, (QList<WindowKind>{index, structure, variantTable, evolution, search}));
    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{search, structure, variantTable, index, evolution}));
}

TEST_F(LayoutsTest, StackedWindowTakesTheColumnUnderItsUpperWindow)
{
    apply(u"預設瀏覽一"_s);
    const QWidget *upper = frameOf(structure);
    const QWidget *lower = frameOf(evolution);
    const double dpiY = twips::verticalDpi(upper);

    EXPECT_EQ(upper->y(), 0);
    // The upper height is half the search height, computed in twips and converted back. Because a
    // twip is 1/1440 inch, a 600-pixel column at 96 dpi is 9000 twips, which gives 4500 twips, or
    // 300 pixels.
    EXPECT_EQ(upper->height(), twips::toPixels(twips::fromPixels(frameOf(search)->height(), dpiY) / 2, dpiY));
    EXPECT_EQ(lower->x(), upper->x());
    EXPECT_EQ(lower->width(), upper->width());
    // The lower window starts right below the upper one and shares its column's x and width.
    EXPECT_EQ(lower->y(), upper->height());
    EXPECT_EQ(lower->height(), twips::toPixels(twips::fromPixels(upper->height(), dpiY) - 1, dpiY))
        << "one twip less than the upper window";
    EXPECT_TRUE(lower->isVisible());
}

TEST_F(LayoutsTest, SecondStackOfTheFourthLayoutPutsTheVariantComponentsUnderThePalette)
{
    apply(u"預設瀏覽四"_s);
    // The palette's frame is its parent widget, and is measured like the other subwindow frames.
    const QWidget *palette = paletteWindow()->parentWidget();
    EXPECT_EQ(palette->height(), frameOf(structure)->height()) << "the same height as the first upper window";
    EXPECT_EQ(frameOf(variantComponent)->x(), palette->x());
    // The variant components window starts at the palette's x, directly below the palette's
    // height.
    EXPECT_EQ(frameOf(variantComponent)->y(), palette->height());
}

TEST_F(LayoutsTest, ThirdAdvancedLayoutKeepsFiveOpenWindowsAndClosesThePaletteAndVariantComponents)
{
    openEverything();
    QWidget *structureWindow = window->loadedWindows().findByKind(structure);
    apply(u"預設瀏覽三"_s);

    EXPECT_EQ(paletteWindow(), nullptr);
    EXPECT_EQ(window->loadedWindows().findByKind(variantComponent), nullptr);
    // The main window plus the five windows 預設瀏覽三 keeps make six. The structure window is the same
    // object, and no window is created, so kept windows retain their content.
    EXPECT_EQ(window->loadedWindows().count(), 6);
    EXPECT_EQ(window->loadedWindows().findByKind(structure), structureWindow);
    EXPECT_TRUE(created.isEmpty());
}

struct RadicalCase {
    const char16_t *layout;
    const char16_t *script;
    WindowKind radicalClass;
};

void PrintTo(const RadicalCase &radicalCase, std::ostream *out)
{
    *out << QString::fromUtf16(radicalCase.layout).toStdString() << " in "
         << QString::fromUtf16(radicalCase.script).toStdString();
}

class RadicalPaletteByScript : public LayoutsTest, public ::testing::WithParamInterface<RadicalCase>
{
};

// The palette switches to the class the current script calls for, in place, instead of a new
// window being created.
TEST_P(RadicalPaletteByScript, SwitchesThePaletteToTheRadicalsOfTheScript)
{
    openEverything(); // the palette shows class 3
    state.currentScriptName = QString::fromUtf16(GetParam().script);
    apply(QString::fromUtf16(GetParam().layout));

    ASSERT_TRUE(paletteWindow());
    EXPECT_EQ(WindowRegistry::kindOf(paletteWindow()), GetParam().radicalClass);
    EXPECT_EQ(state.pendingWindowKind, GetParam().radicalClass);
    EXPECT_FALSE(created.contains(GetParam().radicalClass)) << "the open palette switches class";
}

// 簡易瀏覽一 uses kangxi only for 楷書 and shuowen for the other scripts. 預設瀏覽四 uses kangxi for 金文 and
// 甲骨文 and shuowen for 小篆, so the two layouts map 金文 differently.
INSTANTIATE_TEST_SUITE_P(Scripts, RadicalPaletteByScript,
                         ::testing::Values(RadicalCase{u"簡易瀏覽一", u"楷書", kangxi},
                                           RadicalCase{u"簡易瀏覽一", u"金文", shuowen},
                                           RadicalCase{u"簡易瀏覽一", u"小篆", shuowen},
                                           RadicalCase{u"簡易瀏覽一", u"楚系文字", shuowen},
                                           RadicalCase{u"預設瀏覽四", u"金文", kangxi},
                                           RadicalCase{u"預設瀏覽四", u"甲骨文", kangxi},
                                           RadicalCase{u"預設瀏覽四", u"小篆", shuowen}));

TEST_F(LayoutsTest, PublicOperationsApplyTheirLayouts)
{
    window->簡易瀏覽三();
    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{search, variantTable, index}));
    window->預設瀏覽二();
    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{search, structure, variantTable, evolution}));
}

// With every opener emptied for kinds 1 to index, the layouts run without failing and leave only
// the main window loaded.
TEST_F(LayoutsTest, WithoutOpenersALayoutOpensNothingAndDoesNotFail)
{
    for (WindowKind kind = 1; kind <= index; ++kind)
        window->setChildWindowOpener(kind, {});
    for (const QString &layout : {u"簡易瀏覽一"_s, u"預設瀏覽三"_s, u"預設瀏覽四"_s})
        apply(layout);
    EXPECT_EQ(window->loadedWindows().count(), 1);
}

class FirstRunLayoutTest : public ChildWindowFixture
{
};

TEST_F(FirstRunLayoutTest, FirstRunAppliesTheFirstAdvancedLayout)
{
    buildDatabases();
    QFile ini(dir.filePath(u"glyphkeep.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The [Start] section with first=1 marks a first run. The file is written with CRLF line ends
    // in the program folder.
    ini.write("[Start]\r\nfirst=1\r\n");
    ini.close();
    window = std::make_unique<mdi漢字字形>(state, folder());
    // The fake openers are installed after the window is built but before MDIForm_Load, because
    // loading is what applies the first-run layout.
    installFakeOpeners();
    window->MDIForm_Load();

    // The order matches 預設瀏覽一 in the EveryLayout cases.
    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{search, variantTable, structure, evolution}));
}

} // namespace
