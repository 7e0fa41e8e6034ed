#pragma once

#include "Picture.h"
#include "TListCell.h"

#include <QPixmap>
#include <QVariant>
#include <QWidget>

class TListModel;
class TListView;
struct TListRow;

// The tree control of every tree window.
//
// Rows are addressed by their index, the pre-order position over all rows,
// collapsed ones included. AddRow(text) appends a top-level row;
// AddRow(text, parent) makes the last child of `parent`, placed right after
// the parent's subtree, and the rows below it move down by one.
//
// An index out of range is ignored: reads give the default (empty text, 0,
// an invalid variant, no picture, -1 for indexes), changes do nothing, and
// AddRow under a missing parent adds nothing and sets LastAddedRow to -1.
//
// Events fire for the user's actions only: a click or key that changes the
// current row (onTreeItemSelected), opening a row with the mouse or a key
// (onTreeItemExpand), focus, mouse and drag-over. Changes made in code raise
// none, and neither does the focus arriving in the tree.
//
// Positions of the mouse events and of DragOverAt are in twips (1440 per
// inch, by the logical DPI), relative to the control's top-left corner.
// Mouse buttons are the bits 1 left, 2 right, 4 middle; shift keys the bits
// 1 Shift, 2 Ctrl, 4 Alt.
class TList : public QWidget {
    Q_OBJECT

public:
    explicit TList(QWidget *parent = nullptr);
    ~TList() override;

    void AddRow(const QString &text, int parent = -1);
    int LastAddedRow() const { return lastAdded; }
    int RowCount() const;
    void ClearRows();
    // Removes the row and its subtree.
    void RemoveRow(int row);
    int ChildRowCount(int row) const;

    // The selected row, -1 when none is; -1 clears the selection.
    int CurrentRow() const;
    void setCurrentRow(int row);

    // A row keeps its expanded state while it has no child rows, so children
    // added later show at once.
    bool RowExpanded(int row) const;
    void setRowExpanded(int row, bool expanded);

    QString RowText(int row) const;
    void setRowText(int row, const QString &text);
    // The glyph number; negative for a row that is no glyph. 0 by default.
    qint32 RowData(int row) const;
    void setRowData(int row, qint32 data);
    // An integer kind, or "2" followed by the plain text of a rich-text row.
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    // The name as given, whether or not such a font is installed; the tree's
    // font name for a row without one of its own (or given the empty name).
    QString RowFontName(int row) const;
    void setRowFontName(int row, const QString &name);
    // Points; the tree's size for a row without one of its own.
    float RowFontSize(int row) const;
    void setRowFontSize(int row, float size);

    Picture RowPicture(int row) const;
    void setRowPicture(int row, const Picture &picture);
    // An index into the picture list, shown in display style 2; -1 none.
    int RowPictureIndex(int row) const;
    void setRowPictureIndex(int row, int listIndex);
    Picture ListPicture(int listIndex) const;
    void setListPicture(int listIndex, const Picture &picture);

    TListCell RowCell(int row);

    // The pictures the control holds for its rows.
    const Picture &TreePicture17() const { return openNodePicture; }
    const Picture &TreePicture33() const { return missingPicture; }
    const Picture &TreePicture64() const { return closedNodePicture; }
    const Picture &TreePicture66() const { return leafPicture; }

    QString TreeFontName() const;
    void setTreeFontName(const QString &name);
    float TreeFontSize() const;
    void setTreeFontSize(float size);

    // False defers drawing during a bulk change; true draws the tree again.
    void setRedraw(bool redraw);

    // 1: rows show their own picture; 2: also their picture from the list.
    int DisplayStyle() const;
    void setDisplayStyle(int style);

    // Follows a drag over the tree: scrolls it when the point is near its top
    // or bottom edge while the drag moves (state 2), and gives the row under
    // the point, -1 for none. State 0 is entering, 1 leaving.
    int DragOverAt(float x, float y, int state);
    // Takes the picture of the current row to show under the pointer during
    // the next drag.
    void PrepareDrag();
    // Action 1 begins dragging the tree, carrying `text` as plain text, and
    // returns when the drag ends; 0 cancels a drag under way; 2 (end) needs
    // nothing, since the drop ends the drag. The drop target sees this
    // control as the drag's source.
    void Drag(int action, const QString &text = {});

signals:
    void onTreeGotFocus();
    void onTreeLostFocus();
    void onTreeDragOver(QObject *source, float x, float y, int state);
    void onTreeMouseDown(int button, int shift, float x, float y);
    void onTreeMouseMove(int button, int shift, float x, float y);
    void onTreeItemSelected();
    void onTreeItemExpand(int row);

private:
    // The row's value, or `fallback` for an index out of range.
    template<typename Value>
    Value rowValue(int row, Value TListRow::*member, Value fallback = {}) const;
    // Gives the row the value and draws it again; ignored for an index out of
    // range.
    template<typename Value>
    void changeRow(int row, Value TListRow::*member, const Value &value);
    void reportMouse(void (TList::*event)(int, int, float, float), Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers, QPointF position);
    QPointF toTwips(QPointF viewportPixels) const;
    QPoint fromTwips(float x, float y) const;
    void connectView();
    void expandRowsShown(const QModelIndex &parent, int first, int last);

    TListModel *model;
    TListView *view;
    int lastAdded = -1;
    bool expandingInCode = false;
    QPixmap dragPicture;
    const Picture openNodePicture;
    const Picture missingPicture;
    const Picture closedNodePicture;
    const Picture leafPicture;
};
