#include "TListView.h"

#include "TListDelegate.h"
#include "TListModel.h"

#include <QDragMoveEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

TListView::TListView(TListModel *model, QWidget *parent) : QTreeView(parent), rows(model)
{
    setModel(model);
    setItemDelegate(new TListDelegate(this));
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    connect(model, &TListModel::appearanceChanged, this, [this] {
        noteChange(false);
        scheduleDelayedItemsLayout();
        viewport()->update();
    });
    // The row that was last in sight is taken before the rows come, while
    // the layout still matches the model.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        if (!changed)
            lastInSight = lastRowInSight();
    });
    // An expansion while a layout is pending leaves its painting to the layout.
    connect(this, &QTreeView::expanded, this, [this] { noteChange(false); });
    connect(this, &QTreeView::collapsed, this, [this] { noteChange(false); });
}

int TListView::currentRow() const
{
    return rows->indexOf(selectedIndex());
}

void TListView::setCurrentRow(int index)
{
    select(rows->modelIndex(index));
}

QModelIndex TListView::selectedIndex() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return selectionModel()->isSelected(current) ? current : QModelIndex();
}

void TListView::select(const QModelIndex &row)
{
    if (row.isValid())
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

// Runs Qt's own handling of a user's input and reports a change of the
// current row that it made.
template<typename Handler>
void TListView::asUserAction(Handler handle)
{
    const QPersistentModelIndex before = selectedIndex();
    handle();
    if (selectedIndex() != before)
        emit userChangedCurrentRow();
}

void TListView::focusInEvent(QFocusEvent *event)
{
    const QPersistentModelIndex current = selectionModel()->currentIndex();
    const QPersistentModelIndex selected = selectedIndex();
    QTreeView::focusInEvent(event);
    if (selectionModel()->currentIndex() != current)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (selectedIndex() != selected)
        select(selected);
    emit gotFocus();
}

void TListView::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    emit lostFocus();
}

void TListView::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button(), event->modifiers(), event->position());
    asUserAction([&] { QTreeView::mousePressEvent(event); });
}

void TListView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position());
    if (event->buttons() == Qt::NoButton)
        QTreeView::mouseMoveEvent(event);
}

void TListView::mouseReleaseEvent(QMouseEvent *event)
{
    asUserAction([&] { QTreeView::mouseReleaseEvent(event); });
}

void TListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    asUserAction([&] { QTreeView::mouseDoubleClickEvent(event); });
}

void TListView::keyPressEvent(QKeyEvent *event)
{
    asUserAction([&] { QTreeView::keyPressEvent(event); });
}

// The view takes no drops; it follows a drag only to report it.
void TListView::dragEnterEvent(QDragEnterEvent *event)
{
    event->accept();
    dragSource = event->source();
    dragPosition = event->position();
    emit draggedOver(dragSource, dragPosition, dragEntering);
}

void TListView::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
    dragSource = event->source();
    dragPosition = event->position();
    emit draggedOver(dragSource, dragPosition, dragMovingOver);
}

// A leave carries no position: it is reported where the drag was last seen.
void TListView::dragLeaveEvent(QDragLeaveEvent *)
{
    emit draggedOver(dragSource, dragPosition, dragLeaving);
}

void TListView::dropEvent(QDropEvent *event)
{
    event->ignore();
}

void TListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    noteChange(false);
    for (QModelIndex row = currentIndex(); row.isValid(); row = row.parent()) {
        if (row.parent() == parent && row.row() >= start && row.row() <= end) {
            selectionModel()->clear();
            break;
        }
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void TListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    noteChange(isOutOfSight(parent, start));
    QTreeView::rowsInserted(parent, start, end);
}

// A change of one row in sight is painted at once unless a layout is
// pending, which then paints it.
void TListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (changed)
        noteChange(false);
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

// An emptied tree is laid out at once: its scroll bar goes before the next
// paint instead of being painted once more with rows no longer there.
void TListView::reset()
{
    noteChange(false);
    QTreeView::reset();
    executeDelayedItemsLayout();
}

void TListView::noteChange(bool outOfSight)
{
    onlyOutOfSight = (changed ? onlyOutOfSight : true) && outOfSight;
    changed = true;
}

// The last row that the viewport shows, even in part; none when the rows
// end above its bottom edge.
QModelIndex TListView::lastRowInSight() const
{
    return indexAt(QPoint(0, viewport()->height() - 1));
}

// Rows added as children `start` and on of `parent` lie out of sight when
// they come after the last row in sight, and the parent had children before
// (a first child would change the parent's look).
bool TListView::isOutOfSight(const QModelIndex &parent, int start) const
{
    if (start == 0 && parent.isValid())
        return false;
    if (!lastInSight.isValid())
        return false;
    return rows->indexOf(rows->index(start, 0, parent)) > rows->indexOf(lastInSight);
}

// Lays the rows out again. When only rows out of sight were added, the
// scroll bars take them in and nothing in sight is painted again: Qt's own
// layout repaints the whole viewport, so updates are kept off for it the way
// QWidget::setUpdatesEnabled keeps them off, without the repaint that
// setUpdatesEnabled(true) asks for.
void TListView::doItemsLayout()
{
    const bool quiet = changed && onlyOutOfSight;
    changed = false;
    onlyOutOfSight = false;
    lastInSight = QPersistentModelIndex();
    if (!quiet || viewport()->testAttribute(Qt::WA_UpdatesDisabled)) {
        QTreeView::doItemsLayout();
        return;
    }
    const QSize viewportSize = viewport()->size();
    const int top = verticalScrollBar()->value();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTreeView::doItemsLayout();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    // A scroll bar that appears narrows the viewport; a shifted view shows
    // other rows.
    if (viewport()->size() != viewportSize || verticalScrollBar()->value() != top)
        viewport()->update();
}
