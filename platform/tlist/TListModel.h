#pragma once

#include "Picture.h"
#include "TListRow.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>

#include <vector>

// The rows of a tree control as an item model with one column.
//
// Rows are addressed by their index: the pre-order position over all rows,
// collapsed ones included. A new row is always the last child of its parent,
// so it lands right after the parent's subtree and the rows below it move
// down by one. Functions that take an index ignore one out of range.
//
// The model also holds what the rows are drawn with: the tree's font, the
// display style and the picture list.
//
// While new rows are held back (a load with drawing deferred), rows added
// are kept from the views: they see neither the rows nor their changes, so
// that adding a row costs no view any work. The views learn of the held rows
// in one insertion per parent when rows are no longer held back, at once for
// a tree of up to shownAtOnce rows or when the held rows are as many as those
// shown (so that every row is laid out a bounded number of times however
// often a load pauses), else when the event loop waits for events next, or
// as soon as any row is asked for as a model index.
class TListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role {
        // The row's picture from the picture list, shown beside its own picture
        // in display style 2; none otherwise.
        ListPictureRole = Qt::UserRole,
    };

    explicit TListModel(QObject *parent = nullptr);
    ~TListModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int totalRows() const { return int(order.size()); }
    TListRow *row(int index);
    const TListRow *row(int index) const;
    TListRow *row(const QModelIndex &index) { return static_cast<TListRow *>(index.internalPointer()); }
    const TListRow *row(const QModelIndex &index) const;
    // Shows the held rows first.
    QModelIndex modelIndex(int index);
    // The index of a row the views know of.
    QModelIndex modelIndex(const TListRow *row) const;
    // The row's index; -1 for the invisible root.
    int indexOf(const TListRow &row) const;
    int indexOf(const QModelIndex &index) const { return index.isValid() ? indexOf(*row(index)) : -1; }

    // Adds a row as the last child of `parent` (-1: a top-level row) and
    // returns its index, or -1 when `parent` is out of range.
    int addRow(const QString &text, int parent);
    void removeSubtree(int index);
    void clearRows();

    static constexpr int shownAtOnce = 1000;
    void holdNewRows(bool hold);
    // Tells the views of every row held back.
    void showHeldRows();
    // A row the views know of, and all its ancestors.
    bool isShown(const TListRow &row) const;

    // Tells the views that the row looks different.
    void rowChanged(const TListRow &row);
    void setText(TListRow &row, const QString &text);
    void setTextFormat(TListRow &row, int format);

    // The row's own font name and size, or the tree's where it has none.
    QString fontName(const TListRow &row) const;
    float fontSize(const TListRow &row) const;
    QFont font(const TListRow &row) const;

    const QString &treeFontName() const { return treeName; }
    float treeFontSize() const { return treeSize; }
    void setTreeFont(const QString &name, float size);

    int displayStyle() const { return style; }
    void setDisplayStyle(int displayStyle);
    Picture listPicture(int listIndex) const { return pictureList.value(listIndex); }
    void setListPicture(int listIndex, const Picture &picture);

signals:
    // The tree's font, display style or picture list changed: every row may
    // look different and take another size.
    void appearanceChanged();

private:
    int subtreeEnd(const TListRow &row) const;
    void markShown(TListRow &row);

    TListRow root;
    std::vector<TListRow *> order; // every row, at its index
    // Rows before this index know their index; a row further down may still
    // hold the one it had before rows were added or removed above it.
    // Renumbering waits until an index is asked for, so that adding rows in
    // the middle of a large tree does not touch every row below them.
    mutable int numberedUpTo = 0;
    QString treeName;
    float treeSize = 0;
    int style = 1;
    QHash<int, Picture> pictureList;

    bool holding = false;
    std::vector<TListRow *> parentsWithNewChildren; // shown when the rows were added
    int heldRows = 0;
};
