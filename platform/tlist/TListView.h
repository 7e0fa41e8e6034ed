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

private:
    // The current index when it is selected, else none.
    QModelIndex selectedIndex() const;
    void select(const QModelIndex &row);
    template<typename Handler>
    void asUserAction(Handler handle);

    TListModel *rows;
    QPointer<QObject> dragSource; // of the drag over the view
    QPointF dragPosition;
};
