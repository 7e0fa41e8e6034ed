#include "TList.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemModelTester>
#include <QStringList>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace {

// A tree whose item model runs under the model tester: every add, removal
// and reset below is checked against the item-model contract.
class TListRows : public testing::Test {
protected:
    TListRows()
        : tester(tree.findChild<QTreeView *>()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
    }

    QStringList texts() const
    {
        QStringList all;
        for (int row = 0; row < tree.RowCount(); ++row)
            all.append(tree.RowText(row));
        return all;
    }

    // The texts of all rows in the order of a walk through the item model.
    QStringList textsWalked() const
    {
        QStringList all;
        const QAbstractItemModel *model = tester.model();
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int i = 0; i < model->rowCount(parent); ++i) {
                const QModelIndex child = model->index(i, 0, parent);
                all.append(child.data().toString());
                walk(child);
            }
        };
        walk({});
        return all;
    }

    // Whether the tree reports `row` for the row at that index when the row
    // is reached through the view.
    bool reportsIndex(int row)
    {
        tree.setCurrentRow(row);
        return tree.CurrentRow() == row;
    }

    // Adds the row and returns its index.
    int add(const char *text, int parent = -1)
    {
        tree.AddRow(QString::fromUtf8(text), parent);
        return tree.LastAddedRow();
    }

    TList tree;
    QAbstractItemModelTester tester;
};

TEST_F(TListRows, IndexIsThePreOrderPositionOverAllRows)
{
    EXPECT_EQ(add("A"), 0);
    EXPECT_EQ(add("B"), 1);
    EXPECT_EQ(add("A1", 0), 1);
    EXPECT_EQ(add("A2", 0), 2);
    EXPECT_EQ(add("A1a", 1), 2);
    EXPECT_EQ(add("B1", 4), 5);
    EXPECT_EQ(add("C"), 6);
    EXPECT_EQ(texts(), (QStringList{"A", "A1", "A1a", "A2", "B", "B1", "C"}));
    EXPECT_EQ(tree.RowCount(), 7);
}

// With drawing deferred the rows go on being added and read as ever; the
// view learns of them in one insertion per parent, under the model tester.
TEST_F(TListRows, RowsAddedWithRedrawOffReachTheViewWhenItIsOn)
{
    const QAbstractItemModel *model = tester.model();
    add("root");
    tree.setRowExpanded(0, true);
    tree.setRedraw(false);
    const int a = add("A", 0);
    add("A1", a);
    tree.setRowData(a, 7);
    add("B", 0);
    add("C");
    EXPECT_EQ(texts(), (QStringList{"root", "A", "A1", "B", "C"}));
    EXPECT_EQ(tree.RowData(a), 7);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);

    tree.setRedraw(true);
    EXPECT_EQ(textsWalked(), texts());
    EXPECT_TRUE(tree.RowExpanded(0));

    // Rows asked for through the view are shown at once, drawing deferred or not.
    tree.setRedraw(false);
    const int d = add("D", a);
    EXPECT_TRUE(reportsIndex(d));
    EXPECT_EQ(textsWalked(), texts());
    add("E", 0);
    tree.RemoveRow(1);
    EXPECT_EQ(texts(), (QStringList{"root", "B", "E", "C"}));
    EXPECT_EQ(textsWalked(), texts());
    tree.setRedraw(true);
}

// A large load that pauses often: each pause shows the held rows only while
// the tree is small or they are as many as the rows shown, so every row is
// laid out a bounded number of times; the rest come when the program waits.
TEST_F(TListRows, APausingLoadShowsItsRowsInGrowingBatches)
{
    const QAbstractItemModel *model = tester.model();
    int insertions = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    add("root");
    tree.setRowExpanded(0, true);
    tree.setRedraw(false);
    const int rows = 20000;
    std::vector<int> shownAtPauses;
    for (int i = 1; i < rows; ++i) {
        add("row", 0);
        if ((tree.RowCount() + 10) % 50 == 0) {
            tree.setRedraw(true);
            shownAtPauses.push_back(model->rowCount(model->index(0, 0)));
            tree.setRedraw(false);
        }
    }
    tree.setRedraw(true);
    EXPECT_EQ(shownAtPauses.front(), 39);
    EXPECT_EQ(shownAtPauses[19], 989);  // up to a thousand rows, every pause
    EXPECT_EQ(shownAtPauses[30], 989);  // then only when the held rows are as many
    EXPECT_EQ(shownAtPauses[39], 1989);
    EXPECT_LT(insertions, 50);
    EXPECT_LT(model->rowCount(model->index(0, 0)), rows - 1);
    // The event loop about to wait shows the rest.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_EQ(model->rowCount(model->index(0, 0)), rows - 1);
}

TEST_F(TListRows, ChildOfANonLastParentLandsAfterItsSubtreeAndShiftsTheRest)
{
    add("A");
    add("A1", 0);
    add("B");
    add("B1", 2);
    tree.setRowData(2, 200);
    tree.setRowData(3, 201);

    EXPECT_EQ(add("A2", 0), 2);
    EXPECT_EQ(texts(), (QStringList{"A", "A1", "A2", "B", "B1"}));
    EXPECT_EQ(tree.RowData(3), 200);
    EXPECT_EQ(tree.RowData(4), 201);
    EXPECT_EQ(tree.ChildRowCount(0), 2);
    EXPECT_EQ(tree.ChildRowCount(3), 1);
}

TEST_F(TListRows, ChildRowCountCountsDirectChildrenOnly)
{
    add("A");
    add("A1", 0);
    add("A1a", 1);
    add("A1b", 1);
    add("A2", 0);
    EXPECT_EQ(tree.ChildRowCount(0), 2);
    EXPECT_EQ(tree.ChildRowCount(1), 2);
    EXPECT_EQ(tree.ChildRowCount(2), 0);
}

TEST_F(TListRows, RemoveRowTakesItsSubtreeAndShiftsTheRowsBelow)
{
    add("A");
    add("B");
    add("B1", 1);
    add("B1a", 2);
    add("B2", 1);
    add("C");
    tree.setRowTag(5, 3);

    tree.RemoveRow(2);
    EXPECT_EQ(texts(), (QStringList{"A", "B", "B2", "C"}));
    EXPECT_EQ(tree.ChildRowCount(1), 1);
    EXPECT_EQ(tree.RowTag(3), QVariant(3));

    tree.RemoveRow(1);
    EXPECT_EQ(texts(), (QStringList{"A", "C"}));
    EXPECT_EQ(add("C1", 1), 2);
}

// The way a window replaces a placeholder child when the user opens a row.
TEST_F(TListRows, PlaceholderReplacedByAChildLevelInTheMiddle)
{
    add("A");
    add("", 0);
    add("B");
    add("", 2);
    add("C");

    tree.RemoveRow(3);
    add("B1", 2);
    add("B2", 2);
    EXPECT_EQ(texts(), (QStringList{"A", "", "B", "B1", "B2", "C"}));
}

// Rows added and removed all over the tree, with the indexes read back
// between the changes, in the order of the walk and in reverse.
TEST_F(TListRows, IndexesStayPreOrderThroughChangesAnywhere)
{
    std::mt19937 random(7);
    int added = 0;
    for (int step = 1; step <= 400; ++step) {
        const int count = tree.RowCount();
        if (count > 0 && random() % 8 == 0) {
            tree.RemoveRow(int(random() % unsigned(count)));
        } else {
            const int parent = count > 0 ? int(random() % unsigned(count + 1)) - 1 : -1;
            tree.AddRow(QString::number(added++), parent);
        }
        if (tree.RowCount() > 0) {
            ASSERT_TRUE(reportsIndex(tree.RowCount() - 1)) << step;
            ASSERT_TRUE(reportsIndex(int(random() % unsigned(tree.RowCount())))) << step;
        }
        if (step % 50 == 0) {
            ASSERT_EQ(texts(), textsWalked()) << step;
            for (int row = tree.RowCount() - 1; row >= 0; --row)
                ASSERT_TRUE(reportsIndex(row)) << step << " row " << row;
        }
    }
    EXPECT_GT(tree.RowCount(), 50);
}

TEST_F(TListRows, ClearRowsEmptiesTheTree)
{
    add("A");
    add("A1", 0);
    tree.ClearRows();
    EXPECT_EQ(tree.RowCount(), 0);
    EXPECT_EQ(tree.LastAddedRow(), -1);
    EXPECT_EQ(add("B"), 0);
}

TEST_F(TListRows, IndexesOutOfRangeAreIgnored)
{
    add("A");
    tree.setCurrentRow(0);
    const Picture picture = tree.TreePicture64();

    for (const int bad : {-2, 1, 99}) {
        SCOPED_TRACE(bad);
        tree.AddRow(QStringLiteral("x"), bad);
        EXPECT_EQ(tree.LastAddedRow(), -1);
        tree.RemoveRow(bad);
        tree.setCurrentRow(bad);
        tree.setRowText(bad, QStringLiteral("x"));
        tree.setRowData(bad, 5);
        tree.setRowTag(bad, 5);
        tree.setRowFontName(bad, QStringLiteral("x"));
        tree.setRowFontSize(bad, 20);
        tree.setRowPicture(bad, picture);
        tree.setRowPictureIndex(bad, 2);
        tree.setRowExpanded(bad, true);
        tree.RowCell(bad).setCellTextFormat(1);

        EXPECT_EQ(tree.RowText(bad), QString());
        EXPECT_EQ(tree.RowData(bad), 0);
        EXPECT_FALSE(tree.RowTag(bad).isValid());
        EXPECT_EQ(tree.RowFontName(bad), QString());
        EXPECT_EQ(tree.RowFontSize(bad), 0);
        EXPECT_TRUE(tree.RowPicture(bad).isNull());
        EXPECT_EQ(tree.RowPictureIndex(bad), -1);
        EXPECT_FALSE(tree.RowExpanded(bad));
        EXPECT_EQ(tree.ChildRowCount(bad), 0);
        EXPECT_EQ(tree.RowCell(bad).CellTextFormat(), 0);
    }
    EXPECT_EQ(texts(), QStringList{"A"});
    EXPECT_EQ(tree.CurrentRow(), 0);
    EXPECT_EQ(tree.RowData(0), 0);
}

TEST_F(TListRows, RowDataAndRowTagKeepWhatTheyAreGiven)
{
    add("A");
    EXPECT_EQ(tree.RowData(0), 0);
    EXPECT_FALSE(tree.RowTag(0).isValid());

    for (const qint32 data : {-999999, -9999, 19783, std::numeric_limits<qint32>::max()}) {
        tree.setRowData(0, data);
        EXPECT_EQ(tree.RowData(0), data);
    }
    for (const QVariant &tag : {QVariant(0), QVariant(1), QVariant(3), QVariant(QStringLiteral("2毛公鼎"))}) {
        tree.setRowTag(0, tag);
        EXPECT_EQ(tree.RowTag(0), tag);
        EXPECT_EQ(tree.RowTag(0).typeId(), tag.typeId());
    }
}

TEST_F(TListRows, RowExpandedSetBeforeChildrenExistShowsThemWhenAdded)
{
    add("root");
    tree.setRowExpanded(0, true);
    add("child", 0);
    add("grandchild", 1);
    EXPECT_TRUE(tree.RowExpanded(0));
    EXPECT_FALSE(tree.RowExpanded(1));

    tree.setRowExpanded(0, false);
    EXPECT_FALSE(tree.RowExpanded(0));
}

// Rows opened or closed while held back keep that state, read back as set,
// and reach the view with it, without the held rows being shown early.
TEST_F(TListRows, RowsOpenedWhileHeldBackAreOpenWhenShown)
{
    const QAbstractItemModel *model = tester.model();
    add("shown");
    add("shown child", 0);
    tree.setRedraw(false);
    const int root = add("held");
    const int child = add("held child", root);
    add("held grandchild", child);
    const int closed = add("held, closed again", root);
    add("its child", closed);
    tree.setRowExpanded(root, true);
    tree.setRowExpanded(child, true);
    tree.setRowExpanded(closed, true);
    tree.setRowExpanded(closed, false);
    tree.setRowExpanded(0, true);
    EXPECT_EQ(model->rowCount(), 1) << "opening rows shows no held row";
    EXPECT_TRUE(tree.RowExpanded(root));
    EXPECT_TRUE(tree.RowExpanded(child));
    EXPECT_FALSE(tree.RowExpanded(closed));
    EXPECT_TRUE(tree.RowExpanded(0));

    tree.setRedraw(true);
    EXPECT_EQ(textsWalked(), texts());
    const auto *view = tree.findChild<QTreeView *>();
    const QModelIndex heldRoot = model->index(1, 0);
    EXPECT_TRUE(view->isExpanded(heldRoot));
    EXPECT_TRUE(view->isExpanded(model->index(0, 0, heldRoot)));
    EXPECT_FALSE(view->isExpanded(model->index(1, 0, heldRoot)));
    EXPECT_TRUE(tree.RowExpanded(root));
    EXPECT_FALSE(tree.RowExpanded(closed));

    // Opened in code, so no expand event.
    int expandEvents = 0;
    QObject::connect(&tree, &TList::onTreeItemExpand, [&] { ++expandEvents; });
    tree.setRedraw(false);
    const int late = add("late");
    add("late child", late);
    tree.setRowExpanded(late, true);
    tree.setRedraw(true);
    EXPECT_TRUE(view->isExpanded(model->index(2, 0)));
    EXPECT_EQ(expandEvents, 0);
}

TEST_F(TListRows, ExpandedRowLaterInTheTreeKeepsItsStateWhenRowsAreAddedAbove)
{
    add("A");
    add("B");
    add("B1", 1);
    tree.setRowExpanded(1, true);
    add("A1", 0);
    EXPECT_FALSE(tree.RowExpanded(0));
    EXPECT_TRUE(tree.RowExpanded(2));
}

} // namespace
