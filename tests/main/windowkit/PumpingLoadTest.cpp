// The pauses of a tree load: the tree as the view knows it before, during
// and after them.
#include "PumpingLoad.h"

#include "TList.h"
#include "WaitCursor.h"

#include <QAbstractItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PumpingLoadTest : public ::testing::Test
{
protected:
    PumpingLoadTest()
    {
        tree.AddRow(u"口"_s);
        tree.setRowExpanded(0, true);
    }

    // The children of the root row that the view knows of.
    int rowsInView() const { return model->rowCount(model->index(0, 0)); }

    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            tree.AddRow(u"木"_s, 0);
    }

    TList tree;
    const QAbstractItemModel *model = tree.findChild<QTreeView *>()->model();
    PumpingLoad::Runs runs;
    WaitCursor busy;
};

TEST_F(PumpingLoadTest, TheFirstPauseShowsTheRowsAddedSoFarAndTheEndOfTheLoadTheRest)
{
    PumpingLoad load(runs);
    tree.setRedraw(false);
    addRows(39);
    EXPECT_EQ(rowsInView(), 0);
    ASSERT_TRUE(load.pause(tree, busy));
    EXPECT_EQ(rowsInView(), 39);

    addRows(50);
    EXPECT_EQ(rowsInView(), 39);
    tree.setRedraw(true);
    EXPECT_EQ(rowsInView(), 89);
}

// Opening a row during a pause draws the tree; the load goes on with drawing
// deferred all the same.
TEST_F(PumpingLoadTest, DrawingStaysDeferredAfterAPauseInWhichTheTreeWasDrawn)
{
    PumpingLoad load(runs);
    tree.setRedraw(false);
    ASSERT_TRUE(load.pause(tree, busy));
    for (int pause = 0; pause < 3; ++pause) {
        QMetaObject::invokeMethod(&tree, [this] {
            tree.setRedraw(false);
            tree.setRedraw(true);
        }, Qt::QueuedConnection);
        ASSERT_TRUE(load.pause(tree, busy));
        const int shown = rowsInView();
        addRows(10);
        EXPECT_EQ(rowsInView(), shown) << pause;
    }
}

TEST_F(PumpingLoadTest, ARunStartedDuringAPauseWinsAndTheOlderStops)
{
    PumpingLoad older(runs);
    bool newerRan = false;
    QMetaObject::invokeMethod(&tree, [&] {
        PumpingLoad newer(runs);
        newerRan = newer.pause(tree, busy);
    }, Qt::QueuedConnection);
    EXPECT_FALSE(older.pause(tree, busy));
    EXPECT_TRUE(newerRan);
}

} // namespace
