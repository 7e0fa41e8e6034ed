/*
 * Tests the two browse-layout dialogs run by the mnu_簡易瀏覽 and mnu_最佳瀏覽 commands. It checks which
 * picture each dialog highlights and what OK, or any other way of closing, writes to the shared
 * state and the window layout. It also checks how the dialog joins the loaded-window bookkeeping
 * and where it sits on screen. Pictures, highlight frames and window-name labels share object
 * names and are told apart by an integer index property, which highlighted and elementOf read.
 * choose registers the answer before it runs the command, so the answer acts while the modal
 * dialog is shown.
 */
#include "ChildWindowFakes.h"

#include "MainWindowBoxes.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString simpleDialog = u"mnu_簡易瀏覽"_s;
const QString advancedDialog = u"mnu_最佳瀏覽"_s;

// The pictures' highlight frames that show, by index.
QList<int> highlighted(const QDialog &dialog)
{
    QList<int> shown;
    // isHidden checks only the frame's own flag, so the result does not depend on whether the
    // dialog itself is on screen yet.
    for (const QFrame *frame : dialog.findChildren<QFrame *>(u"shp預設瀏覽"_s)) {
        if (!frame->isHidden())
            shown.append(frame->property("index").toInt());
    }
    return shown;
}

QWidget *elementOf(const QDialog &dialog, const QString &name, int index)
{
    // Returns the first widget with both the object name and the index, or nullptr when there is
    // none.
    for (QWidget *widget : dialog.findChildren<QWidget *>(name)) {
        if (widget->property("index").toInt() == index)
            return widget;
    }
    return nullptr;
}

class LayoutDialogsTest : public ChildWindowFixture
{
protected:
    void SetUp() override { startWithFakeWindows(); }

    // Runs a layout command whose dialog is answered by `answer`.
    void choose(const QString &command, std::function<void(QDialog &)> answer)
    {
        whenModalShown(std::move(answer));
        window->runMenuCommand(command);
    }

    void pick(QDialog &dialog, int picture)
    {
        QWidget *drawing = elementOf(dialog, u"pic預設瀏覽"_s, picture);
        // ASSERT_TRUE inside this void helper ends only pick, not the calling test, when the
        // picture is missing.
        ASSERT_TRUE(drawing);
        QTest::mouseClick(drawing, Qt::LeftButton);
    }
};

TEST_F(LayoutDialogsTest, AfterStartUpNeitherDialogHighlightsAndOkAppliesNothing)
{
    for (const QString &command : {simpleDialog, advancedDialog}) {
        // Starting at {-1} makes an answer that never ran fail the isEmpty check instead of
        // passing.
        QList<int> shown{-1};
        choose(command, [&](QDialog &dialog) {
            shown = highlighted(dialog);
            clickButton(dialog, u"OKButton"_s);
        });
        EXPECT_TRUE(shown.isEmpty()) << command;
        // OK with no highlight still marks a choice as made, but the layout stays at -1 and no
        // window opens.
        EXPECT_EQ(state.browseLayout, -1);
        EXPECT_TRUE(state.browseLayoutChosen);
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(LayoutDialogsTest, PictureClickAndOkApplyThatLayoutOfTheDialogsFamily)
{
    choose(advancedDialog, [&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"預設開啟(進階)"_s);
        pick(dialog, 2);
        EXPECT_EQ(highlighted(dialog), QList<int>{2});
        clickButton(dialog, u"OKButton"_s);
    });
    // Picture index 2 is stored as layout 3, one more than the index, and simpleBrowseMode 0 marks
    // the advanced family. That is 預設瀏覽三.
    EXPECT_EQ(state.browseLayout, 3);
    EXPECT_EQ(state.simpleBrowseMode, 0);
    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{11, 12, 13, 16, 15})) << "預設瀏覽三";

    // Reopening the same dialog highlights the stored choice again.
    choose(advancedDialog, [&](QDialog &dialog) { EXPECT_EQ(highlighted(dialog), QList<int>{2}); });
}

TEST_F(LayoutDialogsTest, ChoiceOfTheOtherDialogIsNotHighlightedButOkKeepsItsNumber)
{
    choose(advancedDialog, [&](QDialog &dialog) {
        pick(dialog, 1);
        clickButton(dialog, u"OKButton"_s);
    });
    choose(simpleDialog, [&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"預設開啟(基本)"_s);
        EXPECT_TRUE(highlighted(dialog).isEmpty());
        clickButton(dialog, u"OKButton"_s);
    });
    // The simple dialog showed no highlight, yet its OK kept the number 2 chosen in the advanced
    // dialog and switched to the simple family, applying 簡易瀏覽二.
    EXPECT_EQ(state.browseLayout, 2);
    EXPECT_NE(state.simpleBrowseMode, 0);
    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{11, 13, 12})) << "簡易瀏覽二";

    // A stored choice is highlighted only in the dialog of its own family.
    choose(simpleDialog, [&](QDialog &dialog) { EXPECT_EQ(highlighted(dialog), QList<int>{1}); });
    choose(advancedDialog, [&](QDialog &dialog) { EXPECT_TRUE(highlighted(dialog).isEmpty()); });
}

TEST_F(LayoutDialogsTest, ClickOnAWindowNameSelectsItsPictureOnly)
{
    choose(advancedDialog, [&](QDialog &dialog) {
        pick(dialog, 0);
        QWidget *label = elementOf(dialog, u"lbl異體字根"_s, 3);
        ASSERT_TRUE(label);
        EXPECT_TRUE(dynamic_cast<QLabel *>(label)->text().contains(u'根'));
        // Clicking the name label with index 3 moves the highlight from picture 0 to picture 3,
        // and selects nothing else.
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(highlighted(dialog), QList<int>{3});
    });
}

TEST_F(LayoutDialogsTest, EveryWindowNameShowsWhole)
{
    for (const QString &command : {simpleDialog, advancedDialog}) {
        choose(command, [&](QDialog &dialog) {
            for (const QLabel *label : dialog.findChildren<QLabel *>()) {
                if (!label->objectName().startsWith(u"lbl"_s))
                    continue;
                const QSize whole = label->sizeHint();
                EXPECT_GE(label->height(), whole.height()) << command << ' ' << label->objectName();
                EXPECT_GE(label->width(), whole.width()) << command << ' ' << label->objectName();
            }
            // reject closes the dialog without applying anything, so the loop can go on to the
            // other command.
            dialog.reject();
        });
    }
}

// Cancel, Escape and the window's close all leave browseLayoutChosen false and browseLayout -1,
// even after a picture was picked.
TEST_F(LayoutDialogsTest, EveryOtherWayOfClosingAppliesNothing)
{
    const std::function<void(QDialog &)> closings[] = {
        [](QDialog &dialog) { clickButton(dialog, u"CancelButton"_s); },
        [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](QDialog &dialog) { dialog.close(); },
    };
    for (const auto &close : closings) {
        choose(simpleDialog, [&](QDialog &dialog) {
            pick(dialog, 3);
            close(dialog);
        });
        EXPECT_FALSE(state.browseLayoutChosen);
        EXPECT_EQ(state.browseLayout, -1);
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(LayoutDialogsTest, DialogCountsAsLoadedWindowAndItsUnloadRunsTheBookkeeping)
{
    state.activeWindowKind = 5;
    mainBoxes(*window).cbo筆畫->setEnabled(true);
    int loadedWhileShown = 0;
    choose(simpleDialog, [&](QDialog &) { loadedWhileShown = window->loadedWindows().count(); });
    // While shown, the dialog is the second loaded window. Its unload then drops the count back to
    // 1. With only the main window left, activeWindowKind becomes 0 and cbo筆畫 is disabled.
    EXPECT_EQ(loadedWhileShown, 2);
    EXPECT_EQ(window->loadedWindows().count(), 1);
    EXPECT_EQ(state.activeWindowKind, 0) << "the last window besides the main window went";
    EXPECT_FALSE(mainBoxes(*window).cbo筆畫->isEnabled());

    // With a kind-12 window still open, closing the dialog leaves activeWindowKind at 12.
    createWindow(12);
    state.activeWindowKind = 12;
    choose(advancedDialog, [](QDialog &) {});
    EXPECT_EQ(state.activeWindowKind, 12);
}

TEST_F(LayoutDialogsTest, DialogSitsCentredInTheUpperPartOfTheScreen)
{
    choose(simpleDialog, [](QDialog &dialog) {
        const QRect screen = dialog.screen()->geometry();
        const QRect outer = dialog.frameGeometry();
        const double dpiY = twips::verticalDpi(&dialog);
        // The frame's vertical middle is measured in twips from the screen top. It must fall at
        // 0.425 of the screen height, within 0.01, and be horizontally centred to within 2 pixels.
        const double middle = twips::fromPixels(outer.y() - screen.y() + outer.height() / 2.0, dpiY);
        EXPECT_NEAR(middle / twips::fromPixels(screen.height(), dpiY), 0.425, 0.01);
        EXPECT_NEAR(outer.center().x() - screen.x(), screen.width() / 2.0, 2);
    });
}

} // namespace
