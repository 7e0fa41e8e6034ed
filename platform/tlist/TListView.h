#pragma once

#include <QPointer>
#include <QTreeView>

class TListModel;

// The view inside a tree control. It reports the user's actions in the
// control's terms and keeps Qt's own choices from passing for them:
// - userChangedCurrentRow() follows a click or a key that changed the
//   current row, never a change made in code or by the model;
// - a focus-in keeps the current and selected rows as they were (Qt makes the
//   first row current, unselected, when the view gets the focus without a
//   current row; an arrow key would then skip it);
// - removing the current row leaves no row current (Qt would select a
//   neighbour);
// - a mouse move with a button held selects nothing (it may start a drag of
//   the row pressed).
// Rows added below the last row in sight (a load filling the tree past its
// bottom edge) are laid out and counted in the scroll bar without the rows
// in sight being painted again.
// Positions are in viewport pixels.
class TListView : public QTreeView {
    Q_OBJECT

public:
    // Where a drag is, as draggedOver() reports it.
    enum DragState { dragEntering = 0, dragLeaving = 1, dragMovingOver = 2 };

    TListView(TListModel *model, QWidget *parent);

    // The selected row's index, -1 when no row is selected.
    int currentRow() const;
    void setCurrentRow(int index);

    void doItemsLayout() override;
    // Lays out now the rows that the view has been told of since its last
    // layout, if any.
    void layOutRows() { executeDelayedItemsLayout(); }

signals:
    void gotFocus();
    void lostFocus();
    void userChangedCurrentRow();
    void mousePressed(Qt::MouseButtons button, Qt::KeyboardModifiers modifiers, QPointF position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);
    // state: a DragState.
    void draggedOver(QObject *source, QPointF position, int state);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;
    void reset() override;

private:
    // The current index when it is selected, else none.
    QModelIndex selectedIndex() const;
    void select(const QModelIndex &row);
    template<typename Handler>
    void asUserAction(Handler handle);
    QModelIndex lastRowInSight() const;
    bool isOutOfSight(const QModelIndex &parent, int start) const;
    void noteChange(bool outOfSight);

    TListModel *rows;
    QPointer<QObject> dragSource; // of the drag over the view
    QPointF dragPosition;

    // What changed since the view was last laid out: whether anything did,
    // and whether it was only rows added after lastInSight, the last row
    // in sight at the first change.
    bool changed = true; // the model is laid out first when the view shows
    bool onlyOutOfSight = false;
    QPersistentModelIndex lastInSight;
};
