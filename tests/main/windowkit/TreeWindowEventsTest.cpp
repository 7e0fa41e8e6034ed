/*
 * Tests that TreeWindowEvents, attached to a TList, puts its window kind into the shared state on
 * focus and clears the current row when focus leaves, and that it starts one drag of the shared
 * drag text per left press once a move passes 150 twips. It also tests that OpenPlaceholder loads
 * a level only for a row whose only child is empty. Each test gets an active window whose focus
 * starts in the text box, and mouse events go straight to the tree view's viewport.
 */
#include "TreeWindowEvents.h"

#include "SharedState.h"
#include "TList.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A shown, active window with a tree of three rows and a text box.
class TreeWindowEventsTest : public ::testing::Test
{
protected:
    // Focus is put in the text box only after the window is active, so a test's tree->setFocus()
    // is a real change of focus.
    TreeWindowEventsTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(other);
        for (const QString &text : {u"口"_s, u"木"_s, u"林"_s})
            tree->AddRow(text);
        window.resize(320, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        state.dragText = u"口木"_s;
    }

    // The center of a row in the view's viewport, in pixels.
    QPointF rowCenter(int row) const
    {
        return view->visualRect(view->model()->index(row, 0)).center();
    }

    // Viewport pixels for a distance in twips.
    QPointF twipsDown(double twips) const { return {0, twips * tree->logicalDpiY() / 1440.0}; }
    // 1440 twips make an inch: at 96 dpi, 150 twips are 150 * 96 / 1440 = 10 pixels.
    QPointF twipsRight(double twips) const { return {twips * tree->logicalDpiX() / 1440.0, 0}; }

    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), button, button, {});
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    void move(QPointF to, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // A move changes no button; buttons says which ones are held, so a move with
        // Qt::LeftButton continues a left press.
        QMouseEvent event(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, buttons, {});
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // The text of the drag the last move started, if any; the drag is gone
    // afterwards.
    std::optional<QString> takeDrag()
    {
        const auto *drag = tree->findChild<QDrag *>();
        std::optional<QString> text;
        if (drag)
            text = drag->mimeData()->text();
        // Running the posted deferred deletions here is what removes the drag, so each check sees
        // only the drags of the moves since the one before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text;
    }

    SharedState state;
    QWidget window;
    // The constructor's layout makes the window the parent of tree and other, so the window
    // deletes them; view is looked up only after tree exists because it is declared after it.
    TList *tree = new TList;
    QLineEdit *other = new QLineEdit;
    QTreeView *view = tree->findChild<QTreeView *>();
};

TEST_F(TreeWindowEventsTest, FocusGivesTheWindowKindAndLeavingItClearsTheSelection)
{
    new TreeWindowEvents(state, *tree, windowKind::structure);
    tree->setCurrentRow(1);
    tree->setFocus();
    EXPECT_EQ(state.activeWindowKind, windowKind::structure);
    other->setFocus();
    EXPECT_EQ(tree->CurrentRow(), -1);
}

TEST_F(TreeWindowEventsTest, AWindowWithoutAKindLeavesTheActiveKindAlone)
{
    new TreeWindowEvents(state, *tree, std::nullopt);
    state.activeWindowKind = windowKind::index;
    tree->setFocus();
    EXPECT_EQ(state.activeWindowKind, windowKind::index);
}

TEST_F(TreeWindowEventsTest, AMoveOfMoreThan150TwipsDragsTheCurrentRowOncePerPress)
{
    new TreeWindowEvents(state, *tree, windowKind::structure);
    const QPointF start = rowCenter(0);
    press(start);
    ASSERT_EQ(tree->CurrentRow(), 0);
    // Exactly 150 twips, down or right, gives no drag, while 151 does, and 151 to the left after a
    // new press does too, so only a distance of more than 150 in any direction drags.
    move(start + twipsDown(150));
    move(start + twipsRight(150));
    EXPECT_EQ(takeDrag(), std::nullopt);
    move(start + twipsDown(151));
    EXPECT_EQ(takeDrag(), u"口木"_s);
    move(start + twipsDown(400));
    EXPECT_EQ(takeDrag(), std::nullopt);

    press(start);
    move(start - twipsRight(151));
    EXPECT_EQ(takeDrag(), u"口木"_s);
}

TEST_F(TreeWindowEventsTest, OnlyTheLeftButtonOnARowDrags)
{
    new TreeWindowEvents(state, *tree, windowKind::structure);
    const QPointF start = rowCenter(1);
    press(start, Qt::RightButton);
    move(start + twipsDown(300), Qt::RightButton);
    EXPECT_EQ(takeDrag(), std::nullopt);

    // No current row: nothing to drag, and the press is spent.
    tree->setCurrentRow(-1);
    const QPointF empty = rowCenter(2) + twipsDown(2000);
    press(empty);
    move(empty + twipsDown(300));
    tree->setCurrentRow(1);
    move(empty + twipsDown(600));
    EXPECT_EQ(takeDrag(), std::nullopt);
}

TEST(TreeWindowEventsPlaceholder, OpeningReplacesAnEmptyOnlyChildByTheLevel)
{
    TList tree;
    // Rows 0, 2 and 4 are top-level; row 0 has one empty child, row 2 one real child and row 4 two
    // empty children.
    for (auto [text, parent] : {std::pair{u"林"_s, -1}, {u""_s, 0}, {u"森"_s, -1}, {u"木"_s, 2}, {u"口"_s, -1},
                                {u""_s, 4}, {u""_s, 4}})
        tree.AddRow(text, parent);
    QList<int> loaded;
    const auto loadLevel = [&tree, &loaded](int row) {
        loaded.append(row);
        tree.AddRow(u"森"_s, row);
    };

    TreeWindowEvents::OpenPlaceholder(tree, 0, loadLevel);
    EXPECT_EQ(loaded, QList<int>{0});
    EXPECT_EQ(tree.RowText(1), u"森"_s);
    EXPECT_EQ(tree.ChildRowCount(0), 1);

    TreeWindowEvents::OpenPlaceholder(tree, 0, loadLevel); // a real child now
    TreeWindowEvents::OpenPlaceholder(tree, 2, loadLevel);
    TreeWindowEvents::OpenPlaceholder(tree, 4, loadLevel); // two children
    EXPECT_EQ(loaded, QList<int>{0});
    // Still 7 rows: the one load added a child under row 0 and that row's empty placeholder went.
    EXPECT_EQ(tree.RowCount(), 7);
}

} // namespace
