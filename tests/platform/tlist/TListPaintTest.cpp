// What a tree paints when rows held back during a load reach the view: rows
// added below the last row in sight repaint nothing in sight, and the screen
// always ends as a full repaint would draw it.
#include "TList.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class TListPaint : public testing::Test, public QObject
{
protected:
    TListPaint()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        window.resize(240, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->viewport()->installEventFilter(this);
        tree->AddRow(QStringLiteral("root"));
        tree->setRowExpanded(0, true);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

    // Adds children to `parent` with drawing deferred, as a load does
    // between two pauses, then draws and lets the events run; `painted`
    // gathers what that pause paints.
    void addHeld(int count, int parent = 0)
    {
        QCoreApplication::processEvents();
        tree->setRedraw(false);
        for (int i = 0; i < count; ++i)
            tree->AddRow(QStringLiteral("字%1").arg(tree->RowCount()), parent);
        painted = QRegion();
        tree->setRedraw(true);
        QCoreApplication::processEvents();
    }

    // The tree as the screen shows it, against the tree drawn afresh.
    void expectScreenAsRepainted()
    {
        QCoreApplication::processEvents();
        const QRect area(tree->mapTo(&window, QPoint()), tree->size());
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage().copy(area);
        const QImage drawn = tree->grab().toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
    }

    int rowsInSight() const { return view->viewport()->height() / view->visualRect(view->model()->index(0, 0)).height(); }

    QWidget window;
    TList *tree = new TList;
    QTreeView *view = tree->findChild<QTreeView *>();
    QRegion painted;
};

TEST_F(TListPaint, RowsAddedBelowTheLastRowInSightRepaintNothingInSight)
{
    addHeld(39);
    ASSERT_LT(rowsInSight(), 30);
    EXPECT_FALSE(painted.isEmpty());
    const int maximum = view->verticalScrollBar()->maximum();

    addHeld(50);
    EXPECT_TRUE(painted.isEmpty());
    EXPECT_GT(view->verticalScrollBar()->maximum(), maximum);
    expectScreenAsRepainted();

    // The rows are there to scroll to.
    tree->setCurrentRow(tree->RowCount() - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(88, 0, view->model()->index(0, 0)))));
    expectScreenAsRepainted();
}

TEST_F(TListPaint, RowsAddedInSightArePainted)
{
    addHeld(2);
    EXPECT_FALSE(painted.isEmpty());
    expectScreenAsRepainted();

    // The rows that fill the view make its scroll bar appear.
    addHeld(60);
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    expectScreenAsRepainted();
}

TEST_F(TListPaint, RowsAddedUnderARowInSightArePainted)
{
    addHeld(60);
    // A first child gives its parent an expander.
    addHeld(1, 2);
    EXPECT_FALSE(painted.isEmpty());
    expectScreenAsRepainted();
    tree->setRowExpanded(2, true);
    addHeld(10);
    // More children of an open row in sight push the rows below them down.
    addHeld(3, 2);
    EXPECT_FALSE(painted.isEmpty());
    expectScreenAsRepainted();
}

TEST_F(TListPaint, RowsAddedAboveTheRowsInSightArePainted)
{
    addHeld(60);
    addHeld(1, 2);
    tree->setRowExpanded(2, true);
    tree->setCurrentRow(tree->RowCount() - 1);
    addHeld(10);
    addHeld(3, 2);
    EXPECT_FALSE(painted.isEmpty());
    expectScreenAsRepainted();
}

TEST_F(TListPaint, AChangedRowInSightIsPaintedBesideRowsAddedOutOfSight)
{
    addHeld(60);
    tree->setRedraw(false);
    tree->setRowText(1, QStringLiteral("改"));
    for (int i = 0; i < 50; ++i)
        tree->AddRow(QStringLiteral("下"), 0);
    tree->setRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->RowText(1), QStringLiteral("改"));
    expectScreenAsRepainted();
}

TEST_F(TListPaint, ARowRemovedInSightIsPaintedBesideRowsAddedOutOfSight)
{
    addHeld(60);
    tree->setRedraw(false);
    for (int i = 0; i < 50; ++i)
        tree->AddRow(QStringLiteral("下"), 0);
    tree->RemoveRow(3);
    tree->setRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->RowText(3), QStringLiteral("字4"));
    expectScreenAsRepainted();
}

// An emptied tree drops its scroll bar at once, before anything paints it.
TEST_F(TListPaint, ClearedTreeHasNoScrollBarToPaint)
{
    addHeld(60);
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
    tree->ClearRows();
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    expectScreenAsRepainted();
}

} // namespace
