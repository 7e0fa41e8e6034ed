/*
 * Drives a TList inside a shown window, both through its setters and through simulated mouse, key,
 * focus and drag input. One QSignalSpy records each signal the tree emits. The tests check that
 * user actions raise item-selected and item-expand while calls from code do not. They also check
 * how the mouse and drag signals encode buttons, modifiers and positions in twips, and how
 * deferred redrawing, expand handlers and drag starts behave. Row numbers count every row of the
 * tree in order, children included. The treeActions helpers turn a row number into a model index
 * or a point on the view.
 */
#include "TList.h"
#include "TreeTestActions.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a tree and a text box beside it, shown and active, and spies
// on every event of the tree.
class TListEvents : public testing::Test {
protected:
    TListEvents()
    {
        // The layout makes tree and other children of window, which deletes them. The spies are
        // built before this body runs, so the clears at the end drop whatever showing and focusing
        // emitted.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(other);
        window.resize(320, 400);
        window.show();
        // The window must be active for focus changes to raise focus events. Focus starts in the
        // text box so that a test can move it to the tree and see exactly one gotFocus.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        for (QSignalSpy *spy : {&selected, &expanded, &gotFocus, &lostFocus, &mouseDown, &mouseMove, &dragOver})
            spy->clear();
    }

    // A: its child A1 (collapsed); B: a placeholder child; C: a placeholder child.
    void addRowsWithCollapsedChildren()
    {
        // The rows come out as 0 A, 1 A1 under A, 2 B, 3 empty under B, 4 C, and 5 empty under C.
        for (const char *text : {"A", "A1", "B", "", "C", ""}) {
            // A row is a child when its text is empty or its second character is '1'. Its parent
            // is RowCount()-1, the row added just before it, and -1 makes a top-level row.
            const bool child = text[0] == 0 || text[1] == '1';
            tree->AddRow(QString::fromUtf8(text), child ? tree->RowCount() - 1 : -1);
        }
    }

    QModelIndex modelIndex(int row) const { return treeActions::modelIndexOf(*view, row); }
    QPoint rowCenter(int row) const { return treeActions::rowCenterOf(*view, row); }
    QPoint expanderOf(int row) const { return treeActions::expanderOf(*view, row); }

    // Viewport pixels in twips relative to the tree.
    QPointF twips(QPoint viewportPixels) const
    {
        // Signals give positions relative to the tree widget, so the point is first mapped from
        // the viewport to the tree and then scaled at 1440 twips per logical inch. At 96 dpi, 48
        // pixels become 720 twips.
        const QPoint inTree = view->viewport()->mapTo(tree, viewportPixels);
        return {inTree.x() * 1440.0 / tree->logicalDpiX(), inTree.y() * 1440.0 / tree->logicalDpiY()};
    }

    QWidget window;
    TList *tree = new TList;
    QLineEdit *other = new QLineEdit;
    // This is declared after tree so the tree exists when its inner view is looked up; the spies
    // need tree for the same reason.
    QTreeView *view = tree->findChild<QTreeView *>();
    QSignalSpy selected{tree, &TList::onTreeItemSelected};
    QSignalSpy expanded{tree, &TList::onTreeItemExpand};
    QSignalSpy gotFocus{tree, &TList::onTreeGotFocus};
    QSignalSpy lostFocus{tree, &TList::onTreeLostFocus};
    QSignalSpy mouseDown{tree, &TList::onTreeMouseDown};
    QSignalSpy mouseMove{tree, &TList::onTreeMouseMove};
    QSignalSpy dragOver{tree, &TList::onTreeDragOver};
};

TEST_F(TListEvents, ChangesMadeInCodeRaiseNoItemSelected)
{
    addRowsWithCollapsedChildren();
    tree->setCurrentRow(2);
    EXPECT_EQ(tree->CurrentRow(), 2);
    tree->setCurrentRow(-1);
    EXPECT_EQ(tree->CurrentRow(), -1);
    tree->setCurrentRow(4);
    // D becomes row 6. Removing row 2 takes B and its placeholder, so C moves from row 4 to row 2
    // and the current row follows it.
    tree->AddRow(QStringLiteral("D"));
    tree->RemoveRow(2);
    EXPECT_EQ(tree->CurrentRow(), 2);
    // Removing the current row leaves no current row.
    tree->RemoveRow(2);
    EXPECT_EQ(tree->CurrentRow(), -1);
    tree->setCurrentRow(0);
    tree->ClearRows();
    EXPECT_EQ(tree->CurrentRow(), -1);
    // None of the setters, additions, removals or clears above raised item-selected.
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(TListEvents, FocusArrivingSelectsNoRow)
{
    addRowsWithCollapsedChildren();
    tree->setFocus();
    EXPECT_EQ(gotFocus.count(), 1);
    // Taking the focus leaves the current row unset. The first Down then moves to row 0 and raises
    // the first item-selected.
    EXPECT_EQ(tree->CurrentRow(), -1);
    EXPECT_EQ(selected.count(), 0);

    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(tree->CurrentRow(), 0);
    EXPECT_EQ(selected.count(), 1);

    other->setFocus();
    EXPECT_EQ(lostFocus.count(), 1);
}

TEST_F(TListEvents, ClickOnARowSelectsItOnce)
{
    addRowsWithCollapsedChildren();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(2));
    EXPECT_EQ(tree->CurrentRow(), 2);
    EXPECT_EQ(selected.count(), 1);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(2));
    // Clicking the row that is already current raises nothing more.
    EXPECT_EQ(selected.count(), 1);

    tree->setCurrentRow(-1); // as the windows do when the tree loses the focus
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(2));
    EXPECT_EQ(selected.count(), 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(4));
    EXPECT_EQ(tree->CurrentRow(), 4);
    EXPECT_EQ(selected.count(), 3);
}

TEST_F(TListEvents, ArrowKeysMoveOverCollapsedRowsAndRaiseItemSelected)
{
    addRowsWithCollapsedChildren();
    tree->setFocus();
    tree->setCurrentRow(0);
    // Down from A skips its collapsed child A1 (row 1) and lands on B at row 2. The setCurrentRow
    // above raised nothing, so three key moves give three events.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(tree->CurrentRow(), 2);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(tree->CurrentRow(), 4);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(tree->CurrentRow(), 2);
    EXPECT_EQ(selected.count(), 3);

    QTest::keyClick(view, Qt::Key_Up);
    // The second Up is already at the top row and does not move, so only one more event is
    // counted.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(tree->CurrentRow(), 0);
    EXPECT_EQ(selected.count(), 4);
}

TEST_F(TListEvents, UserOpeningARowRaisesItemExpandWithItsIndex)
{
    addRowsWithCollapsedChildren();
    // Opening and closing a row in code raises no item-expand.
    tree->setRowExpanded(2, true);
    tree->setRowExpanded(2, false);
    EXPECT_EQ(expanded.count(), 0);

    // A click on C's expander raises item-expand once with C's row and opens the row, without
    // changing the selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, expanderOf(4));
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.takeFirst().at(0).toInt(), 4);
    EXPECT_TRUE(tree->RowExpanded(4));
    EXPECT_EQ(selected.count(), 0);

    tree->setFocus();
    tree->setCurrentRow(2);
    // Right on the current, collapsed row B opens it and reports row 2.
    QTest::keyClick(view, Qt::Key_Right);
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.takeFirst().at(0).toInt(), 2);
}

// A derivation load opens its root row before it adds the results.
TEST_F(TListEvents, RowOpenedBeforeItsChildrenShowsThemWhenDrawingResumes)
{
    tree->setRedraw(false);
    tree->AddRow(QStringLiteral("木"));
    // The root is opened while drawing is held back and before it has any children.
    tree->setRowExpanded(0, true);
    for (int i = 0; i < 3; ++i)
        tree->AddRow(QStringLiteral("林"), 0);
    tree->setRedraw(true);
    QApplication::processEvents();
    // Row 3, the last child, has a valid rect, so the root stayed open once its rows reached the
    // view. Opening it in code raised nothing.
    EXPECT_TRUE(view->visualRect(modelIndex(3)).isValid());
    EXPECT_EQ(expanded.count(), 0);
}

// What a window does when the user opens a row with a placeholder child.
TEST_F(TListEvents, ExpandHandlerCanReplaceThePlaceholder)
{
    addRowsWithCollapsedChildren();
    QObject::connect(tree, &TList::onTreeItemExpand, tree, [this](int row) {
        // The handler acts only on a row whose single child has empty text. After it replaces the
        // placeholder the row has two children, so opening the row again changes nothing.
        if (tree->ChildRowCount(row) != 1 || !tree->RowText(row + 1).isEmpty())
            return;
        // The placeholder is the row just after its parent. Removing it first puts the new
        // children at row+1 and row+2.
        tree->RemoveRow(row + 1);
        tree->setRedraw(false);
        tree->AddRow(QStringLiteral("一"), row);
        tree->AddRow(QStringLiteral("二"), row);
        tree->setRedraw(true);
    });

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, expanderOf(2));
    // After B opens, rows 3 and 4 are its new children and C has moved from row 4 to row 5.
    EXPECT_EQ(tree->RowText(3), QStringLiteral("一"));
    EXPECT_EQ(tree->RowText(4), QStringLiteral("二"));
    EXPECT_EQ(tree->RowText(5), QStringLiteral("C"));
    EXPECT_TRUE(tree->RowExpanded(2));
    // The new children are shown and can be clicked, so the row stayed open even though its
    // children changed inside the handler.
    EXPECT_TRUE(view->visualRect(modelIndex(4)).isValid());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(4));
    EXPECT_EQ(tree->CurrentRow(), 4);
}

TEST_F(TListEvents, MouseEventsGiveButtonShiftAndTwips)
{
    addRowsWithCollapsedChildren();
    const QPoint press = rowCenter(2);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, press);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, press);
    // Mouse-down gives the button, the shift state, x and y. The right button is 2, and shift plus
    // control give 1 + 2 = 3.
    ASSERT_EQ(mouseDown.count(), 1);
    const QList<QVariant> down = mouseDown.takeFirst();
    EXPECT_EQ(down.at(0).toInt(), 2);
    EXPECT_EQ(down.at(1).toInt(), 3);
    EXPECT_FLOAT_EQ(down.at(2).toFloat(), float(twips(press).x()));
    EXPECT_FLOAT_EQ(down.at(3).toFloat(), float(twips(press).y()));
    EXPECT_GT(down.at(2).toFloat(), 0);

    const QPointF moveTo = press + QPoint(11, 1);
    QMouseEvent move(QEvent::MouseMove, moveTo, view->viewport()->mapToGlobal(moveTo), Qt::NoButton,
                     Qt::LeftButton | Qt::MiddleButton, Qt::AltModifier);
    QApplication::sendEvent(view->viewport(), &move);
    ASSERT_EQ(mouseMove.count(), 1);
    const QList<QVariant> moved = mouseMove.takeFirst();
    // Buttons held during a move form a mask, here left 1 plus middle 4 = 5, and Alt alone is 4.
    EXPECT_EQ(moved.at(0).toInt(), 1 | 4);
    EXPECT_EQ(moved.at(1).toInt(), 4);
    EXPECT_FLOAT_EQ(moved.at(2).toFloat(), float(twips(press + QPoint(11, 1)).x()));
}

TEST_F(TListEvents, TwipsFollowTheLogicalDpi)
{
    const QPoint corner = view->viewport()->mapFrom(tree, QPoint(0, 0));
    // The press is 96 by 48 pixels from the tree's top-left corner, so at 96 dpi it reports 1440
    // and 720 twips.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, corner + QPoint(96, 48));
    ASSERT_EQ(mouseDown.count(), 1);
    EXPECT_FLOAT_EQ(mouseDown.at(0).at(2).toFloat(), 96 * 1440.0f / tree->logicalDpiX());
    EXPECT_FLOAT_EQ(mouseDown.at(0).at(3).toFloat(), 48 * 1440.0f / tree->logicalDpiY());
}

TEST_F(TListEvents, MoveWithTheButtonHeldSelectsNoOtherRow)
{
    addRowsWithCollapsedChildren();
    // The press makes row 0 current and raises the single item-selected counted below. The move
    // with the button held and the release over row 4 must not change the current row.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, rowCenter(0));
    EXPECT_EQ(tree->CurrentRow(), 0);
    const QPointF moveTo = rowCenter(4);
    QMouseEvent move(QEvent::MouseMove, moveTo, view->viewport()->mapToGlobal(moveTo), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, rowCenter(4));
    EXPECT_EQ(tree->CurrentRow(), 0);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(TListEvents, DragOverGivesEnterMoveAndLeaveInTwips)
{
    addRowsWithCollapsedChildren();
    QMimeData data;
    data.setText(QStringLiteral("部件"));
    const QPoint at = rowCenter(2);
    // Enter, move and leave each raise drag-over, with the state in the fourth argument: 0 for
    // enter, 2 for move and 1 for leave.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at + QPoint(0, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    // The tree does not accept the move itself.
    EXPECT_FALSE(move.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);

    ASSERT_EQ(dragOver.count(), 3);
    EXPECT_EQ(dragOver.at(0).at(3).toInt(), 0);
    EXPECT_EQ(dragOver.at(1).at(3).toInt(), 2);
    EXPECT_EQ(dragOver.at(2).at(3).toInt(), 1);
    EXPECT_FLOAT_EQ(dragOver.at(0).at(1).toFloat(), float(twips(at).x()));
    EXPECT_FLOAT_EQ(dragOver.at(1).at(2).toFloat(), float(twips(at + QPoint(0, 5)).y()));
    // A leave event carries no position, yet the signal still gives the y of the last move.
    EXPECT_FLOAT_EQ(dragOver.at(2).at(2).toFloat(), float(twips(at + QPoint(0, 5)).y()));
}

TEST_F(TListEvents, DragOverAtGivesTheRowUnderThePointAndScrollsNearTheEdges)
{
    // Two hundred rows overflow the viewport and leave room to scroll, and processEvents lets the
    // view lay them out.
    for (int i = 0; i < 200; ++i)
        tree->AddRow(QString::number(i));
    QApplication::processEvents();
    const QPointF middle = twips(rowCenter(3));
    // DragOverAt takes twips and a state and returns the row under the point, or -1 below the last
    // row.
    EXPECT_EQ(tree->DragOverAt(float(middle.x()), float(middle.y()), 2), 3);
    EXPECT_EQ(tree->DragOverAt(float(middle.x()), 100000, 0), -1);

    QScrollBar *bar = view->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const QPointF bottom = twips(QPoint(10, view->viewport()->height() - 2));
    // Near the bottom edge, state 0 does not scroll but state 2 does; near the top edge, state 2
    // scrolls back up.
    tree->DragOverAt(float(bottom.x()), float(bottom.y()), 0);
    EXPECT_EQ(bar->value(), 0);
    tree->DragOverAt(float(bottom.x()), float(bottom.y()), 2);
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    const QPointF top = twips(QPoint(10, 1));
    tree->DragOverAt(float(top.x()), float(top.y()), 2);
    EXPECT_LT(bar->value(), scrolled);
}

TEST_F(TListEvents, DragCarriesTheTextWithTheTreeAsSource)
{
    addRowsWithCollapsedChildren();
    tree->setCurrentRow(2);
    // Calling PrepareDrag before Drag gives the drag a pixmap. The second Drag below, made without
    // PrepareDrag, gets none.
    tree->PrepareDrag();
    tree->Drag(1, QStringLiteral("部件"));

    // The offscreen platform ends a drag at once; Qt deletes the drag object
    // only when the event loop next runs.
    const auto *drag = tree->findChild<QDrag *>();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->mimeData()->text(), QStringLiteral("部件"));
    EXPECT_EQ(drag->source(), tree);
    EXPECT_FALSE(drag->pixmap().isNull());
    // Running the pending deferred delete removes the first drag object, so after the second Drag
    // the only QDrag child is the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tree->findChild<QDrag *>(), nullptr);

    tree->Drag(1, QStringLiteral("部件"));
    drag = tree->findChild<QDrag *>();
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->pixmap().isNull());
}

} // namespace
