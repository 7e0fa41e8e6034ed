// The start-up restore reopens the glyph windows the settings file marks
// open, each in its stored state: maximized, or normal at its stored place.
#include "VariantWindowFixture.h"

#include "Profile.h"
#include "Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace {

// Stored place, twips.
constexpr int storedLeft = 600;
constexpr int storedTop = 450;
constexpr int storedWidth = 4500;
constexpr int storedHeight = 3300;

// One glyph window's kind and the settings section that holds its stored state.
struct RestoreCase {
    WindowKind kind;
    const char16_t *section;
};

const RestoreCase restoreCases[] = {
    {windowKind::variantTable, u"異體字表"},
    {windowKind::variantComponent, u"異體字根"},
    {windowKind::evolution, u"字形演變"},
    {windowKind::index, u"字形索引"},
};

// Writes the settings file of a last run that left the window open in that
// state, before the fixture starts the program on it.
class GlyphWindowRestoreTest : public VariantWindowFixture,
                               public ::testing::WithParamInterface<std::tuple<RestoreCase, int>>
{
protected:
    // Writes the settings before the base SetUp starts the program, because the restore reads them
    // during start-up. Along with the window's section it writes first=2 under Start. A failing
    // ASSERT returns from SetUp before the base SetUp runs.
    void SetUp() override
    {
        const auto &[restore, winstate] = GetParam();
        const std::filesystem::path ini = std::filesystem::path(dir.path().toStdU16String()) / u"glyphkeep.ini";
        const QString section = QString::fromUtf16(restore.section);
        const std::pair<QString, QString> keys[] = {
            {u"open"_s, u"1"_s},
            {u"winstate"_s, QString::number(winstate)},
            {u"left"_s, QString::number(storedLeft)},
            {u"top"_s, QString::number(storedTop)},
            {u"width"_s, QString::number(storedWidth)},
            {u"height"_s, QString::number(storedHeight)},
        };
        ASSERT_TRUE(profile::WritePrivateProfileString(u"Start"_s, u"first"_s, u"2"_s, ini));
        for (const auto &[key, value] : keys)
            ASSERT_TRUE(profile::WritePrivateProfileString(section, key, value, ini));
        VariantWindowFixture::SetUp();
    }

    // Looks the restored window up by kind and returns its MDI frame, or null when the restore did
    // not load it.
    QMdiSubWindow *restoredFrame() const
    {
        QWidget *window = main->loadedWindows().findByKind(std::get<0>(GetParam()).kind);
        return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
    }
};

TEST_P(GlyphWindowRestoreTest, TheWindowComesBackInItsStoredState)
{
    const int winstate = std::get<1>(GetParam());
    QMdiSubWindow *frame = restoredFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(state.startupRestoreDone, 1);
    EXPECT_TRUE(frame->isVisible());
    // Only winstate 2 gives a maximized frame; 0 gives a normal one.
    EXPECT_EQ(frame->isMaximized(), winstate == 2);
    // In the normal state the stored twips become pixels with the frame's DPI on each axis. A twip
    // is 1/1440 inch, so at 96 dpi the stored left of 600 twips becomes 40 pixels.
    if (winstate == 0) {
        const double dpiX = twips::horizontalDpi(frame);
        const double dpiY = twips::verticalDpi(frame);
        EXPECT_EQ(frame->geometry(), QRect(twips::toPixels(storedLeft, dpiX), twips::toPixels(storedTop, dpiY),
                                           twips::toPixels(storedWidth, dpiX), twips::toPixels(storedHeight, dpiY)));
    } else {
        // A maximized frame fills the MDI area's viewport.
        EXPECT_EQ(frame->geometry(), frame->mdiArea()->viewport()->rect());
    }
}

// Runs the test for every pair of window and winstate, four windows by two states, and names each
// run after its kind number and state, as in <kind>_state2.
INSTANTIATE_TEST_SUITE_P(Windows, GlyphWindowRestoreTest,
                         ::testing::Combine(::testing::ValuesIn(restoreCases), ::testing::Values(0, 2)),
                         [](const auto &info) {
                             return std::to_string(std::get<0>(info.param).kind) + "_state"
                                    + std::to_string(std::get<1>(info.param));
                         });

} // namespace
