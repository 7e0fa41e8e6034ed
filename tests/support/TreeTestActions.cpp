/*
 * Turns row numbers into view indexes and viewport points, then clicks on the tree's QTreeView
 * viewport through QTest. clickRow aims at a row's middle and openRow at its expander, and both
 * find the row with modelIndexOf first.
 */
#include "TreeTestActions.h"

#include "TList.h"

#include <QTest>
#include <QTreeView>

#include <functional>

namespace treeActions {

QModelIndex modelIndexOf(const QTreeView &view, int row)
{
    QAbstractItemModel *model = view.model();
    // seen is shared by every level of the recursion, so row N is the Nth child visited depth
    // first, whether or not its parent is expanded.
    int seen = 0;
    std::function<QModelIndex(const QModelIndex &)> find = [&](const QModelIndex &parent) -> QModelIndex {
        for (int i = 0; i < model->rowCount(parent); ++i) {
            const QModelIndex child = model->index(i, 0, parent);
            // The post-increment makes row 0 the first top-level child, matched before any descent
            // into it.
            if (seen++ == row)
                return child;
            if (const QModelIndex found = find(child); found.isValid())
                return found;
        }
        return {};
    };
    return find({});
}

QPoint rowCenterOf(const QTreeView &view, int row)
{
    return view.visualRect(modelIndexOf(view, row)).center();
}

QPoint expanderOf(const QTreeView &view, int row)
{
    const QRect rect = view.visualRect(modelIndexOf(view, row));
    // The expander sits in the indentation strip left of the item's rectangle, so half an
    // indentation to the left lands in its middle.
    return {rect.left() - view.indentation() / 2, rect.center().y()};
}

void clickRow(const TList &tree, int row)
{
    auto *view = tree.findChild<QTreeView *>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenterOf(*view, row));
}

void openRow(const TList &tree, int row)
{
    auto *view = tree.findChild<QTreeView *>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, expanderOf(*view, row));
}

} // namespace treeActions
