#include "TListView.h"

#include "TListDelegate.h"
#include "TListModel.h"

#include <QDragMoveEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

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
        scheduleDelayedItemsLayout();
        viewport()->update();
    });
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
    for (QModelIndex row = currentIndex(); row.isValid(); row = row.parent()) {
        if (row.parent() == parent && row.row() >= start && row.row() <= end) {
            selectionModel()->clear();
            break;
        }
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}
