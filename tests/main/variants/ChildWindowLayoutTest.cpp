// Every child window of the program, opened by its menu item or brought back
// by the start-up restore, shows its content at its design size or its
// stored place; the layout a run leaves is the layout the next run restores.
#include "FixtureDatabases.h"
#include "Profile.h"
#include "SharedState.h"
#include "StructureWindows.h"
#include "TList.h"
#include "Twips.h"
#include "VariantWindows.h"
#include "WindowRegistry.h"
#include "mdi漢字字形.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Smaller than any design size: a frame of this size shows a title bar and
// no content.
constexpr QSize barelyAFrame(160, 120);

// Each run builds a fresh SharedState and main window on the same temporary folder, so the
// settings one endRun writes are what the next startRun reads.
class ChildWindowLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the base main database is built; every run shares it and the glyphkeep.ini beside
        // it.
        fixtures::buildDatabases(folder(), {{u"glyphkeep.mdb"_s, fixtures::fixtureText(u"rows/base-main.sql"_s)}});
    }

    std::filesystem::path folder() const { return dir.path().toStdU16String(); }
    std::filesystem::path settingsFile() const { return folder() / "glyphkeep.ini"; }

    // Starts the program on the folder, as its entry point does.
    mdi漢字字形 &startRun()
    {
        state = std::make_unique<SharedState>();
        main = std::make_unique<mdi漢字字形>(*state, folder());
        // Both window families are installed before MDIForm_Load, so the windows the start-up
        // restore brings back from the settings can be created.
        installStructureWindows(*main);
        installVariantWindows(*main);
        main->MDIForm_Load();
        main->show();
        // A fixed 1200 by 900 gives every run the same area to place child windows in.
        main->resize(1200, 900);
        return *main;
    }

    // Ends the run as the user does, saving the settings.
    void endRun()
    {
        // Checking the save-settings item before closing makes the close write the layout that the
        // stored() checks read.
        main->menuItem(u"mnu_儲存視窗設定"_s)->setChecked(true);
        main->close();
        // main is destroyed before state, which it was built on.
        main.reset();
        state.reset();
    }

    QMdiSubWindow *frameOf(WindowKind kind) const
    {
        // Null when no window of this kind is loaded or its parent is not an MDI frame.
        QWidget *window = main->loadedWindows().findByKind(kind);
        return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
    }

    QString stored(const QString &section, const QString &key) const
    {
        // A missing key reads as the empty default; values are trimmed before comparison.
        return profile::GetPrivateProfileString(section, key, u""_s, 256, settingsFile()).trimmed();
    }

    QTemporaryDir dir;
    std::unique_ptr<SharedState> state;
    std::unique_ptr<mdi漢字字形> main;
};

// index chooses among menu items of the same name; the palette classes are given as plain numbers
// for kind.
struct OpenCase {
    const char16_t *menuItem;
    int index;
    WindowKind kind;
};

void PrintTo(const OpenCase &open, std::ostream *out)
{
    *out << QString::fromUtf16(open.menuItem).toStdString() << ' ' << open.index;
}

class OpenedByItsMenuItem : public ChildWindowLayoutTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(OpenedByItsMenuItem, ShowsItsContentAtItsDesignSize)
{
    startRun();
    const OpenCase &open = GetParam();
    main->menuItem(QString::fromUtf16(open.menuItem), open.index)->trigger();

    QMdiSubWindow *frame = frameOf(open.kind);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // Each side must exceed barelyAFrame, and the tree must be more than half of that and lie
    // wholly inside the frame, or the window shows only a title bar.
    EXPECT_GT(frame->width(), barelyAFrame.width());
    EXPECT_GT(frame->height(), barelyAFrame.height());
    const auto *tree = frame->widget()->findChild<TList *>(u"tree字形樹狀結構"_s);
    ASSERT_NE(tree, nullptr);
    EXPECT_GT(tree->width(), barelyAFrame.width() / 2);
    EXPECT_GT(tree->height(), barelyAFrame.height() / 2);
    EXPECT_TRUE(frame->rect().contains(tree->geometry())) << "the tree lies inside the window";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OpenedByItsMenuItem,
    ::testing::Values(OpenCase{u"mnu_字形孳乳", 0, windowKind::derivation},
                      OpenCase{u"mnu_字形結構", 0, windowKind::structure},
                      OpenCase{u"mnu_異體字表", 0, windowKind::variantTable},
                      OpenCase{u"mnu_異體字根", 0, windowKind::variantComponent},
                      OpenCase{u"mnu_字形演變", 0, windowKind::evolution},
                      OpenCase{u"mnu_字形索引", 0, windowKind::index}, OpenCase{u"mnu_部件代碼", 3, 3},
                      OpenCase{u"mnu_康熙字典部首", 0, 7}, OpenCase{u"mnu_八卦", 0, 9},
                      OpenCase{u"mnu_符號", 0, 10}));

TEST_F(ChildWindowLayoutTest, AStructureWindowRestoredMaximizedComesBackToItsDesignSize)
{
    // Writing open and winstate 2 before the run makes the start-up restore reopen the structure
    // window maximized.
    ASSERT_TRUE(profile::WritePrivateProfileString(u"字形結構"_s, u"open"_s, u"1"_s, settingsFile()));
    ASSERT_TRUE(profile::WritePrivateProfileString(u"字形結構"_s, u"winstate"_s, u"2"_s, settingsFile()));
    startRun();
    QMdiSubWindow *frame = frameOf(windowKind::structure);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isMaximized());

    // Leaving the maximized state must give a real size, not a frame with no content.
    frame->showNormal();
    EXPECT_GT(frame->width(), barelyAFrame.width());
    EXPECT_GT(frame->height(), barelyAFrame.height());
}

// The restore reopens the palette on the radical class of the current script,
// whatever class it showed, at its own place beside the search window.
TEST_F(ChildWindowLayoutTest, ThePaletteComesBackAtItsPlaceOnTheRadicalClass)
{
    // Two places that do not overlap, so the final intersects check fails only if the restore
    // moves the palette.
    const QRect palettePlace(20, 20, 240, 400);
    const QRect searchPlace(300, 20, 360, 480);
    startRun();
    // The palette is opened on class 10. The next run finds it as class 7, titled 康熙字典部首, which
    // shows the restore does not keep the class shown.
    main->menuItem(u"mnu_符號"_s)->trigger();
    main->menuItem(u"mnu_字形孳乳"_s)->trigger();
    frameOf(10)->setGeometry(palettePlace);
    frameOf(windowKind::derivation)->setGeometry(searchPlace);
    endRun();

    startRun();
    QMdiSubWindow *palette = frameOf(7);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->windowTitle(), u"康熙字典部首"_s);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->geometry(), palettePlace);
    EXPECT_EQ(frameOf(windowKind::derivation)->geometry(), searchPlace);
    EXPECT_FALSE(palette->geometry().intersects(searchPlace)) << "the search window does not cover it";
}

// Two windows in every pair of states (0 normal, 1 minimized, 2 maximized):
// the structure window opened first, the variant table window second.
class LayoutRoundTrip : public ChildWindowLayoutTest, public ::testing::WithParamInterface<std::tuple<int, int>>
{
protected:
    // Winstate 0 leaves the frame as it was, in its normal state.
    static void setState(QMdiSubWindow *frame, int winstate)
    {
        if (winstate == 1)
            frame->showMinimized();
        else if (winstate == 2)
            frame->showMaximized();
    }

    static bool hasState(const QMdiSubWindow *frame, int winstate)
    {
        // Both flags are compared, so a maximized frame cannot pass as normal and a normal one
        // cannot pass as minimized.
        return frame->isMinimized() == (winstate == 1) && frame->isMaximized() == (winstate == 2);
    }
};

TEST_P(LayoutRoundTrip, TheNextRunRestoresTheStatesAndTheNormalPlaces)
{
    const auto [structureState, variantState] = GetParam();
    const QRect structurePlace(30, 20, 300, 350);
    const QRect variantPlace(400, 60, 340, 380);

    startRun();
    main->openChildWindow(windowKind::structure);
    main->openChildWindow(windowKind::variantTable);
    QMdiSubWindow *structure = frameOf(windowKind::structure);
    QMdiSubWindow *variants = frameOf(windowKind::variantTable);
    structure->setGeometry(structurePlace);
    variants->setGeometry(variantPlace);
    // The user left each window in its own state: activating one does not
    // hand it the maximized state of the other here.
    main->mdiArea()->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    main->mdiArea()->setActiveSubWindow(structure);
    setState(structure, structureState);
    main->mdiArea()->setActiveSubWindow(variants);
    setState(variants, variantState);
    endRun();

    // The probe widget supplies the horizontal DPI used to convert pixels to twips. The expected
    // values are formatted with up to 15 significant digits, as stored() returns them.
    const QWidget probe;
    const double dpiX = twips::horizontalDpi(&probe);
    auto twipsOf = [dpiX](int pixels) { return QString::number(twips::fromPixels(pixels, dpiX), 'g', 15); };
    EXPECT_EQ(stored(u"字形結構"_s, u"winstate"_s), QString::number(structureState));
    EXPECT_EQ(stored(u"異體字表"_s, u"winstate"_s), QString::number(variantState));
    // Width and left come from the normal place set above, even for runs that left the window
    // minimized or maximized.
    EXPECT_EQ(stored(u"字形結構"_s, u"width"_s), twipsOf(structurePlace.width())) << "the normal size is written";
    EXPECT_EQ(stored(u"異體字表"_s, u"left"_s), twipsOf(variantPlace.left())) << "the normal place is written";

    startRun();
    structure = frameOf(windowKind::structure);
    variants = frameOf(windowKind::variantTable);
    ASSERT_TRUE(structure && variants);
    EXPECT_TRUE(hasState(structure, structureState));
    EXPECT_TRUE(hasState(variants, variantState));
    // The frame's geometry is compared with the stored place only when the variant window comes
    // back in the normal state.
    if (variantState == 0) {
        EXPECT_EQ(variants->geometry(), variantPlace);
    }
    // A second endRun checks that the restored layout is written back unchanged.
    endRun();

    EXPECT_EQ(stored(u"字形結構"_s, u"winstate"_s), QString::number(structureState));
    EXPECT_EQ(stored(u"異體字表"_s, u"winstate"_s), QString::number(variantState));
    if (variantState == 0) {
        EXPECT_EQ(stored(u"異體字表"_s, u"left"_s), twipsOf(variantPlace.left())) << "the place survives a second run";
    }
}

// Combine gives nine cases, one for each pair of states; the name generator turns (2, 1) into
// structure2_variants1.
INSTANTIATE_TEST_SUITE_P(States, LayoutRoundTrip, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2)),
                         [](const auto &info) {
                             return "structure" + std::to_string(std::get<0>(info.param)) + "_variants"
                                    + std::to_string(std::get<1>(info.param));
                         });

} // namespace
