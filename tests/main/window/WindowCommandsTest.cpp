/*
 * Tests the main window's window menu: opening each kind of child window, switching the palette's
 * class, listing windows, tiling, and exit. It also tests the help command. WindowCommandsTest
 * starts with fake child windows, whose created, opened, frameOf and kindsByPlace helpers show
 * what a command did. WindowCommand takes one case per menu item: the item name, its index in the
 * mnu_部件代碼 array or 0, and the window kind it must open. HelpCommandTest builds a real window on a
 * temporary folder and replaces the desktop viewer with a recorder, so both paths of the help
 * command can be checked: shown by the desktop, or by the program's own HelpWindow.
 */
#include "ChildWindowFakes.h"

#include "HelpWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

class WindowCommandsTest : public ChildWindowFixture
{
protected:
    void SetUp() override { startWithFakeWindows(); }

    // The MDI area's active subwindow, or null when no child window is active.
    QMdiSubWindow *activeFrame() const { return window->mdiArea()->activeSubWindow(); }
};

// One menu command: the item's object name, its index (0 for items that are not an array), and the
// kind it opens.
struct WindowCommandCase {
    const char16_t *item;
    int index;
    WindowKind kind;
};

// Found by gtest through argument-dependent lookup, so failing cases print as the item name and
// index instead of raw bytes.
void PrintTo(const WindowCommandCase &command, std::ostream *out)
{
    *out << QString::fromUtf16(command.item).toStdString() << ' ' << command.index;
}

class WindowCommand : public WindowCommandsTest, public ::testing::WithParamInterface<WindowCommandCase>
{
};

TEST_P(WindowCommand, OpensItsWindowOnceAndGivesItTheFocus)
{
    const WindowCommandCase &command = GetParam();
    window->menuItem(QString::fromUtf16(command.item), command.index)->trigger();
    // The command records the kind it asked for before the window is created.
    EXPECT_EQ(state.pendingWindowKind, command.kind);
    ASSERT_TRUE(window->loadedWindows().findByKind(command.kind));
    EXPECT_EQ(activeFrame(), frameOf(command.kind));

    // Another kind is created so it takes the focus; the second trigger must then bring the
    // command's own window forward.
    createWindow(command.kind == windowKind::derivation ? windowKind::index : windowKind::derivation);
    window->menuItem(QString::fromUtf16(command.item), command.index)->trigger();
    // A second trigger raises the open window: the created count for this kind stays at 1.
    EXPECT_EQ(created.count(command.kind), 1) << "an open window is brought forward, not made again";
    EXPECT_EQ(activeFrame(), frameOf(command.kind));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WindowCommand,
    ::testing::Values(WindowCommandCase{u"mnu_字形孳乳", 0, 11}, WindowCommandCase{u"mnu_字形結構", 0, 12},
                      WindowCommandCase{u"mnu_異體字表", 0, 13}, WindowCommandCase{u"mnu_異體字根", 0, 14},
                      WindowCommandCase{u"mnu_字形演變", 0, 15}, WindowCommandCase{u"mnu_字形索引", 0, 16},
                      WindowCommandCase{u"mnu_部件代碼", 1, 1}, WindowCommandCase{u"mnu_部件代碼", 2, 2},
                      WindowCommandCase{u"mnu_部件代碼", 3, 3}, WindowCommandCase{u"mnu_部件代碼", 4, 4},
                      WindowCommandCase{u"mnu_部件代碼", 5, 5}, WindowCommandCase{u"mnu_部件代碼", 6, 6},
                      WindowCommandCase{u"mnu_康熙字典部首", 0, 7}, WindowCommandCase{u"mnu_說文解字部首", 0, 8},
                      WindowCommandCase{u"mnu_八卦", 0, 9}, WindowCommandCase{u"mnu_符號", 0, 10}));

TEST_F(WindowCommandsTest, PaletteCommandSwitchesTheOpenPaletteToItsClass)
{
    // Index 3 opens the palette as kind 3; mnu_說文解字部首 then switches that same widget to kind 8
    // instead of opening a second one.
    window->menuItem(u"mnu_部件代碼"_s, 3)->trigger();
    QWidget *palette = paletteWindow();
    window->menuItem(u"mnu_說文解字部首"_s)->trigger();

    EXPECT_EQ(paletteWindow(), palette);
    EXPECT_EQ(WindowRegistry::kindOf(palette), 8);
    EXPECT_EQ(opened, (QList<WindowKind>{3, 8})) << "its load steps ran again";
}

TEST_F(WindowCommandsTest, WindowMenuListsTheShownChildWindowsAndActivatesTheChosenOne)
{
    auto *menu = window->findChild<QMenu *>(u"mnu_視窗"_s);
    ASSERT_NE(menu, nullptr);
    // The items below the menu's own entries, as the menu shows them.
    auto listed = [menu] {
        // Emitting aboutToShow rebuilds the listed entries, as opening the menu would.
        emit menu->aboutToShow();
        QStringList items;
        for (const QAction *item : menu->actions()) {
            // The menu's own entries have object names, so unnamed, non-separator actions are the
            // listed windows; a leading "* " marks a checked one.
            if (item->objectName().isEmpty() && !item->isSeparator())
                items.append((item->isChecked() ? u"* "_s : u"  "_s) + item->text());
        }
        return items;
    };
    EXPECT_TRUE(listed().isEmpty());

    createWindow(windowKind::structure)->setWindowTitle(u"字形結構"_s);
    createWindow(windowKind::variantTable)->setWindowTitle(u"異體字表"_s);
    createWindow(windowKind::index)->setWindowTitle(u"字形索引"_s);
    // A hidden frame is left off the list, so the numbering runs only over the shown windows: &1,
    // &2.
    frameOf(windowKind::index)->hide(); // as a layout hides a window
    window->mdiArea()->setActiveSubWindow(frameOf(windowKind::variantTable));
    EXPECT_EQ(listed(), (QStringList{u"  &1 字形結構"_s, u"* &2 異體字表"_s}));
    // Rebuilding on each opening must replace the old entries, not add more.
    EXPECT_EQ(listed().size(), 2) << "a second opening lists each window once";

    for (QAction *item : menu->actions()) {
        if (item->text() == u"&1 字形結構"_s)
            item->trigger();
    }
    EXPECT_EQ(activeFrame(), frameOf(windowKind::structure));
    EXPECT_EQ(listed(), (QStringList{u"* &1 字形結構"_s, u"  &2 異體字表"_s}));
}

TEST_F(WindowCommandsTest, CommandsOfWindowsNotBuiltYetDoNothing)
{
    for (WindowKind kind = 1; kind <= windowKind::index; ++kind)
        window->setChildWindowOpener(kind, {});
    window->menuItem(u"mnu_字形索引"_s)->trigger();
    window->menuItem(u"mnu_符號"_s)->trigger();
    EXPECT_EQ(window->loadedWindows().count(), 1);
    EXPECT_EQ(state.pendingWindowKind, 10);
}

TEST_F(WindowCommandsTest, SideBySideTilingPutsTheWindowActiveLastAtTheLeft)
{
    for (WindowKind kind : {12, 13, 16})
        createWindow(kind);
    window->mdiArea()->setActiveSubWindow(frameOf(13));
    window->mdiArea()->setActiveSubWindow(frameOf(16));
    // Activation order 13, 16, 12: tiling places the last active window (12) at the left, then 16,
    // then 13.
    window->mdiArea()->setActiveSubWindow(frameOf(12));
    window->menuItem(u"mnu_垂直並排"_s)->trigger();

    EXPECT_EQ(kindsByPlace(), (QList<WindowKind>{12, 16, 13}));
    const int height = window->mdiArea()->viewport()->height();
    for (WindowKind kind : {12, 13, 16}) {
        EXPECT_EQ(frameOf(kind)->y(), 0);
        EXPECT_EQ(frameOf(kind)->height(), height);
    }

    window->runMenuCommand(u"mnu_水平並排"_s);
    const int width = window->mdiArea()->viewport()->width();
    // Three windows share the height by integer division, so the top one is height / 3 tall; the
    // last one ends flush with the bottom.
    EXPECT_EQ(frameOf(12)->geometry(), QRect(0, 0, width, height / 3));
    EXPECT_EQ(frameOf(13)->y() + frameOf(13)->height(), height);
}

TEST_F(WindowCommandsTest, TilingLeavesHiddenAndMinimizedWindowsAlone)
{
    for (WindowKind kind : {12, 13, 14})
        createWindow(kind);
    // The minimized frame's geometry is saved to check that tiling does not move it.
    frameOf(13)->showMinimized();
    const QRect minimized = frameOf(13)->geometry();
    frameOf(14)->hide();
    window->runMenuCommand(u"mnu_垂直並排"_s);

    // With 13 minimized and 14 hidden, 12 is the only window tiled, so it gets the full width.
    EXPECT_EQ(frameOf(12)->width(), window->mdiArea()->viewport()->width());
    EXPECT_EQ(frameOf(13)->geometry(), minimized);
    EXPECT_FALSE(frameOf(14)->isVisible());
}

TEST_F(WindowCommandsTest, CascadeAndArrangeIcons)
{
    for (WindowKind kind : {12, 13})
        createWindow(kind);
    window->menuItem(u"mnu_重疊顯示"_s)->trigger();
    // Cascading offsets the frames, so no two share a position.
    EXPECT_NE(frameOf(12)->pos(), frameOf(13)->pos());

    frameOf(12)->showMinimized();
    frameOf(13)->showMinimized();
    window->runMenuCommand(u"mnu_排列圖示"_s);
    const int bottom = window->mdiArea()->viewport()->height();
    // QRect::bottom() is y + height - 1, so bottom - 1 means the minimized frame sits flush on the
    // viewport's bottom edge.
    EXPECT_EQ(frameOf(12)->geometry().bottom(), bottom - 1);
    EXPECT_EQ(frameOf(12)->x(), 0);
    // Arranged icons run from x 0, each placed right after the width of the one before.
    EXPECT_EQ(frameOf(13)->x(), frameOf(12)->width());
}

TEST_F(WindowCommandsTest, ExitClosesTheChildWindowsAndTheMainWindow)
{
    createWindow(12);
    window->menuItem(u"mnu_結束"_s)->trigger();
    // Exit hides the main window and also removes child window 12 from the loaded windows.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->loadedWindows().findByKind(12), nullptr);
}

class HelpCommandTest : public ::testing::Test
{
protected:
    // A program folder whose path holds blanks and both kinds of quotes.
    HelpCommandTest()
        : dir(QDir::tempPath() + u"/glyph keep \"help\" 'dir' XXXXXX"_s)
        , window(state, dir.path().toStdU16String())
    {
    }

    void useDesktopViewer(bool canShow)
    {
        // The recorder stores each file it is asked to show and returns canShow; false means the
        // desktop could not show it.
        window.setHelpViewer([this, canShow](const QString &file) {
            shown.append(file);
            return canShow;
        });
    }
    void writeHelpFile(const QByteArray &html = {})
    {
        QFile help(dir.filePath(u"glyphkeep.html"_s));
        // Fails only this helper if the file cannot be created; the default body is empty.
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write(html);
    }
    // Null until the help command has created the program's own help window.
    HelpWindow *helpWindow() const { return window.findChild<HelpWindow *>(u"helpWindow"_s); }

    QTemporaryDir dir;
    SharedState state;
    mdi漢字字形 window;
    QStringList shown;
};

TEST_F(HelpCommandTest, ShowsTheHelpFileOfTheProgramFolderAsOnePath)
{
    useDesktopViewer(true);
    writeHelpFile();
    window.menuItem(u"mnu_說明主題"_s)->trigger();

    EXPECT_EQ(shown, QStringList{dir.filePath(u"glyphkeep.html"_s)});
    // The busy cursor set while the help opens must be gone afterwards, whichever path was taken.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    EXPECT_EQ(helpWindow(), nullptr) << "the desktop showed it";
}

// The test platform has no desktop launcher, like a machine without one:
// the desktop's viewer cannot open the file, and the program's own window
// shows it, its links followed inside it.
TEST_F(HelpCommandTest, WithoutADesktopLauncherTheProgramsOwnWindowShowsTheHelp)
{
    // The 3000px margin pushes the second part below the first screen, so following the link and
    // later resetting to the top can both be seen.
    writeHelpFile("<!DOCTYPE html><html><head><title>Help title</title></head><body>"
                  "<p><a href=\"#second\">to the second part</a></p><p style=\"margin-top: 3000px\"></p>"
                  "<h2 id=\"second\">Second part</h2></body></html>");
    window.menuItem(u"mnu_說明主題"_s)->trigger();

    HelpWindow *help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->source(), QUrl::fromLocalFile(dir.filePath(u"glyphkeep.html"_s)));
    EXPECT_EQ(help->windowTitle(), u"Help title"_s);
    EXPECT_TRUE(help->toPlainText().contains(u"Second part"_s));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A click on the link.
    const QTextCursor link = help->document()->find(u"to the second part"_s);
    ASSERT_FALSE(link.isNull());
    // cursorRect gives the rectangle at the cursor's end, after the found text; moving 4 px left
    // lands on the link's last character.
    const QPoint linkPoint = help->cursorRect(link).center() - QPoint(4, 0);
    QTest::mouseClick(help->viewport(), Qt::LeftButton, {}, linkPoint);
    EXPECT_EQ(help->source().fileName(), u"glyphkeep.html"_s) << "the link stays in the window";
    EXPECT_EQ(help->source().fragment(), u"second"_s);

    // Chosen again, the one window comes back at the top of the document.
    help->close();
    window.menuItem(u"mnu_說明主題"_s)->trigger();
    // A second command reuses the one help window instead of adding another.
    EXPECT_EQ(window.findChildren<HelpWindow *>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    // The window is scrolled back to the top, though the link had moved it down.
    EXPECT_EQ(help->verticalScrollBar()->value(), 0);
}

TEST_F(HelpCommandTest, AViewerThatCannotShowTheFileLeavesItToTheProgramsWindow)
{
    useDesktopViewer(false);
    writeHelpFile();
    window.menuItem(u"mnu_說明主題"_s)->trigger();
    // The viewer was asked once, and its refusal passes the file on to the program's own window.
    EXPECT_EQ(shown.size(), 1);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
}

// The build puts the help document into the program folder.
TEST(HelpDocument, TheProgramFolderHoldsAnHtmlDocumentOfEveryTopic)
{
    // The build puts this document into the program folder.
    QFile help(QStringLiteral(GLYPHKEEP_PROGRAM_FOLDER "/glyphkeep.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
    const QString text = QString::fromUtf8(help.readAll());
    EXPECT_TRUE(text.startsWith(u"<!DOCTYPE html>"_s));
    // Each topic must appear as an h2 with that id, since in-document links like #second depend on
    // such ids.
    for (const QString &topic : {u"lookup"_s, u"symbols"_s, u"windows"_s, u"layouts"_s, u"options"_s, u"settings"_s,
                                 u"data"_s, u"original"_s})
        EXPECT_TRUE(text.contains(u"<h2 id=\""_s + topic + u'"')) << topic.toStdString();
}

TEST_F(HelpCommandTest, AMissingHelpFileIsNamedInAMessage)
{
    useDesktopViewer(true);
    // answerMessage captures the message box instead of blocking on it.
    ShownMessage message;
    answerMessage(message);
    window.menuItem(u"mnu_說明主題"_s)->trigger();

    // The message names the file in native separators.
    EXPECT_TRUE(message.text.contains(QDir::toNativeSeparators(dir.filePath(u"glyphkeep.html"_s))))
        << message.text.toStdString();
    EXPECT_EQ(message.title, u"說明"_s);
    // With no file, the viewer is never asked and no help window is built.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(helpWindow(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
