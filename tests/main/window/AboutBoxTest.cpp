/*
 * Tests the about box that the mnu_gkp menu command opens on a main window with fake child
 * windows. The checks cover its texts, fonts, icon and OK button, a fixed single border, labels
 * that fit and name the data and font sources, its place centred below the tool bars, and which
 * window is active after it closes. Each test hands its checks to whenModalShown before running
 * the command, so the checks run while the modal box is up.
 */
#include "ChildWindowFakes.h"

#include "MainWindowBoxes.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QWindow>

#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

class AboutBoxTest : public ChildWindowFixture
{
protected:
    void SetUp() override { startWithFakeWindows(); }

    void showAboutBox(std::function<void(QDialog &)> act)
    {
        // The callback has to be registered before the command runs, because the command does not
        // return while the modal box is open.
        whenModalShown(std::move(act));
        window->runMenuCommand(u"mnu_gkp"_s);
    }
};

TEST_F(AboutBoxTest, ShowsTheCreditsAndClosesWithOk)
{
    // This is set inside the callback. If the box is still visible after OK is clicked, it stays
    // false.
    bool closedByOk = false;
    showAboutBox([&](QDialog &box) {
        EXPECT_EQ(box.objectName(), u"frm版本"_s);
        EXPECT_EQ(box.windowTitle(), u"關於GlyphAtlas"_s);
        EXPECT_TRUE(box.findChild<QLabel *>(u"lbl版本_2"_s)->text().startsWith(u"研發單位："_s));
        EXPECT_EQ(box.findChild<QLabel *>(u"lbl版本_5"_s)->text(), u"更新網址："_s);
        EXPECT_EQ(box.findChild<QLabel *>(u"lbl版本_6"_s)->font().family(), u"Times New Roman"_s);
        EXPECT_EQ(box.findChild<QLabel *>(u"img版本"_s)->pixmap().size(), QSize(32, 32));
        EXPECT_EQ(box.findChild<QPushButton *>(u"cmd確定"_s)->text(), u"確\u3000定"_s);
        // The width is turned into twips using the box's own horizontal DPI. The 15-twip tolerance
        // is one pixel at 96 DPI (1440 / 96 = 15).
        const double dpiX = twips::horizontalDpi(&box);
        EXPECT_NEAR(twips::fromPixels(box.width(), dpiX), 7788, 15);
        clickButton(box, u"cmd確定"_s);
        closedByOk = !box.isVisible();
    });
    EXPECT_TRUE(closedByOk);
}

// A fixed single border: a title bar with the close button only, a size the
// user cannot change.
TEST_F(AboutBoxTest, HasAFixedBorderWithoutMinimizeOrMaximize)
{
    showAboutBox([&](QDialog &box) {
        const Qt::WindowFlags flags = box.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the window manager draws only the buttons asked for";
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what stop the user from resizing the box.
        EXPECT_EQ(box.minimumSize(), box.maximumSize());
        EXPECT_EQ(box.size(), box.minimumSize());
        // What the window system is told (WM_NORMAL_HINTS on X11): equal
        // minimum and maximum sizes, from which a window manager that ignores
        // the Motif button hints still takes that the box cannot be maximized.
        const QWindow *window = box.windowHandle();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_EQ(window->minimumSize(), box.size());
        // The native window has to carry the same flags, not just the widget.
        EXPECT_EQ(window->flags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint), Qt::WindowFlags());
    });
}

TEST_F(AboutBoxTest, NamesTheProjectItsVersionAndTheSourcesOfTheDataAndFontsWhole)
{
    showAboutBox([&](QDialog &box) {
        QString text;
        // Each label must show its text whole and sit inside the box. A wrapping label needs the
        // height it asks for at its width, and any other label needs at least its size-hint width.
        for (const QLabel *label : box.findChildren<QLabel *>()) {
            text += label->text();
            if (label->hasHeightForWidth()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->objectName().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
            }
            EXPECT_TRUE(box.rect().contains(label->geometry())) << label->objectName().toStdString();
        }
        // GLYPHKEEP_VERSION is pasted into the literal at compile time, so it has to expand to a
        // string literal.
        for (const QString &named : {u"glyphkeep"_s, QStringLiteral("版本 " GLYPHKEEP_VERSION), u"Unihan"_s,
                                     u"CNS 11643"_s, u"倉頡碼表"_s, u"IDS"_s, u"AR PL UKai"_s, u"AR PL UMing"_s})
            EXPECT_TRUE(text.contains(named)) << named.toStdString();
        EXPECT_FALSE(text.contains(u"example"_s)) << "no placeholder";
        clickButton(box, u"cmd確定"_s);
    });
}

TEST_F(AboutBoxTest, SitsCentredOnTheMainWindowBelowItsToolBars)
{
    QCoreApplication::processEvents(); // the main window takes its maximized size
    showAboutBox([&](QDialog &box) {
        // The expected position: x = main.x + (main.width − box.width) / 2. The y is centred the
        // same way and then moved down by the heights of the two tool bars.
        const QRect main = window->frameGeometry();
        const QRect outer = box.frameGeometry();
        const int bars = window->findChild<QToolBar *>(u"pic構字符號"_s)->height()
                         + window->findChild<QToolBar *>(u"pic字形屬性"_s)->height();
        // The window frame's own size is known only once the box shows.
        const int frame = outer.width() - box.width();
        // The tolerance covers the frame width, which is known only once the box is shown, plus
        // one pixel of rounding.
        EXPECT_NEAR(outer.x(), main.x() + (main.width() - outer.width()) / 2.0, frame + 1);
        EXPECT_NEAR(outer.y(), main.y() + (main.height() - outer.height()) / 2.0 + bars, frame + 1);
    });
}

TEST_F(AboutBoxTest, ClosingItAsTheOnlyOtherWindowMakesTheMainWindowActive)
{
    // Kind 3 is marked active and cbo首筆 is enabled even though no child is loaded. Closing the box
    // must then fall back to the main window (kind 0) and disable the box.
    state.activeWindowKind = 3;
    mainBoxes(*window).cbo首筆->setEnabled(true);
    showAboutBox([](QDialog &box) { box.close(); });
    EXPECT_EQ(state.activeWindowKind, 0);
    EXPECT_FALSE(mainBoxes(*window).cbo首筆->isEnabled());
    EXPECT_EQ(window->loadedWindows().count(), 1);

    // Once a real child of kind 13 is loaded, closing the box must leave that child active.
    createWindow(13);
    state.activeWindowKind = 13;
    showAboutBox([](QDialog &box) { clickButton(box, u"cmd確定"_s); });
    EXPECT_EQ(state.activeWindowKind, 13);
}

} // namespace
