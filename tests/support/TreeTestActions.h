#pragma once

#include <QModelIndex>
#include <QPoint>

class QTreeView;
class TList;

// What a user does to a tree control, for the window tests. Rows are
// counted as the tree counts them: the pre-order position over all rows,
// collapsed ones included.
namespace treeActions {

// The view's index of a row; invalid past the last row.
QModelIndex modelIndexOf(const QTreeView &view, int row);
// Viewport points: the middle of a row, and its expander.
QPoint rowCenterOf(const QTreeView &view, int row);
QPoint expanderOf(const QTreeView &view, int row);

// Selects a row with a click.
void clickRow(const TList &tree, int row);
// Opens a row with a click on its expander.
void openRow(const TList &tree, int row);

} // namespace treeActions
