/*
 * Holds the rows of a tree and offers them to Qt views as a one-column item model. Each row owns
 * its children, and order lists every row in pre-order, so a row's index is its position in order.
 * Each row caches its own index; the cache is correct below numberedUpTo and is renumbered lazily
 * by indexOf after insertions and removals. Only the first shownChildren children of a row are
 * known to the views. Rows added while holding, or under a row the views don't yet know, stay
 * beyond that prefix and are counted in heldRows until showHeldRows announces them with their
 * subtrees. Font, display style and picture-list changes raise appearanceChanged.
 */
#include "TListModel.h"

#include <QAbstractEventDispatcher>
#include <QImage>

#include <algorithm>

TListModel::TListModel(QObject *parent) : QAbstractItemModel(parent)
{
    // Rows still held when a load has ended are shown once the program waits.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // While a hold is in force nothing is shown here; the rows wait for holdNewRows(false)
            // or a later wait.
            if (!holding)
                showHeldRows();
        });
}

TListModel::~TListModel() = default;

QModelIndex TListModel::index(int row, int column, const QModelIndex &parent) const
{
    const TListRow *parentRow = parent.isValid() ? this->row(parent) : &root;
    // A row the views don't know yet lies at or beyond shownChildren and gets no index; only
    // column 0 exists.
    if (column != 0 || row < 0 || row >= parentRow->shownChildren)
        return {};
    return createIndex(row, 0, parentRow->children[size_t(row)].get());
}

QModelIndex TListModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // The root's index is invalid, so top-level rows get an invalid parent.
    return modelIndex(row(child)->parent);
}

int TListModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention, only column 0 items have children.
    if (parent.column() > 0)
        return 0;
    const TListRow *parentRow = parent.isValid() ? row(parent) : &root;
    return parentRow->shownChildren;
}

int TListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TListRow &r = *row(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Rich-text rows give their joined plain text, which the base delegate measures and
        // accessibility reads.
        return r.richText ? r.richText->plainText() : r.text;
    case Qt::FontRole:
        return font(r);
    case Qt::DecorationRole:
        return r.picture.isNull() ? QVariant() : QVariant(r.picture.image());
    case ListPictureRole: {
        // The list picture exists only in display style 2; in other styles the role is empty, and
        // the delegate shows the row's own picture alone.
        const Picture listed = style == 2 ? listPicture(r.pictureIndex) : Picture();
        return listed.isNull() ? QVariant() : QVariant(listed.image());
    }
    default:
        return {};
    }
}

TListRow *TListModel::row(int index)
{
    return index >= 0 && index < totalRows() ? order[size_t(index)] : nullptr;
}

const TListRow *TListModel::row(int index) const
{
    return index >= 0 && index < totalRows() ? order[size_t(index)] : nullptr;
}

const TListRow *TListModel::row(const QModelIndex &index) const
{
    // createIndex sets the internal pointer to the row itself.
    return static_cast<const TListRow *>(index.internalPointer());
}

QModelIndex TListModel::modelIndex(int index)
{
    // A row asked for by number may still be held. Showing the held rows first makes it a row the
    // views know, so the index is valid for them.
    showHeldRows();
    return modelIndex(row(index));
}

int TListModel::indexOf(const TListRow &row) const
{
    // The cached index is right only if order still holds this row at that position; an insertion
    // or removal before the row makes this check fail.
    if (row.index >= 0 && row.index < totalRows() && order[size_t(row.index)] == &row)
        return row.index;
    // The row lies at or after numberedUpTo: number the rows up to it.
    while (numberedUpTo < totalRows()) {
        // Rows before numberedUpTo are numbered correctly, and numbering continues forward from
        // there. For example, with rows 0 to 4 numbered, an insert at 2 lowers numberedUpTo to 2;
        // looking up the old row 2 then numbers positions 2 and 3 and returns 3.
        TListRow *next = order[size_t(numberedUpTo)];
        next->index = numberedUpTo++;
        if (next == &row)
            return next->index;
    }
    // Reached only for a row that is not in order, such as one that was removed.
    return -1;
}

QModelIndex TListModel::modelIndex(const TListRow *row) const
{
    if (!row || row == &root)
        return {};
    // Shown children are a prefix of the children, so the row's position among its siblings is
    // also its row in the view.
    return createIndex(row->position, 0, row);
}

int TListModel::addRow(const QString &text, int parent)
{
    // -1 means a top-level row; any other index out of range gives no parent, and nothing is
    // added.
    TListRow *parentRow = parent == -1 ? &root : row(parent);
    if (!parentRow)
        return -1;
    // Announcing older held rows first keeps shownChildren a prefix, so setting it to the children
    // count below cannot skip rows the views were never told about.
    if (!holding)
        showHeldRows();
    auto added = std::make_unique<TListRow>();
    added->parent = parentRow;
    added->position = int(parentRow->children.size());
    added->text = text;
    // Pre-order places the new last child right after the parent's subtree. For example, with A at
    // 0 holding B at 1 and C at 2, and D at 3, a new child of A goes to 3 and D moves to 4.
    const int at = subtreeEnd(*parentRow);

    // This index is right at once, since order[at] will hold this row; the rows after it are
    // renumbered lazily.
    added->index = at;
    const bool shown = isShown(*parentRow);
    // Held rows are inserted without telling the views. A shown parent is listed once, guarded by
    // hasNewChildren, and rows under a parent not yet shown arrive with that parent's subtree.
    if (holding || !shown) {
        order.insert(order.begin() + at, added.get());
        parentRow->children.push_back(std::move(added));
        numberedUpTo = std::min(numberedUpTo, at);
        ++heldRows;
        if (shown && !std::exchange(parentRow->hasNewChildren, true))
            parentsWithNewChildren.push_back(parentRow);
        return at;
    }
    // The begin and end calls bracket the change to order and children, so the views see
    // consistent counts.
    beginInsertRows(modelIndex(parentRow), added->position, added->position);
    order.insert(order.begin() + at, added.get());
    parentRow->children.push_back(std::move(added));
    parentRow->shownChildren = int(parentRow->children.size());
    numberedUpTo = std::min(numberedUpTo, at);
    endInsertRows();
    return at;
}

void TListModel::holdNewRows(bool hold)
{
    holding = hold;
    const int shownRows = totalRows() - heldRows;
    // When the hold ends, held rows are shown at once for a small tree, or when at least as many
    // rows are held as are shown; otherwise they wait for the constructor's handler at the next
    // wait.
    if (!hold && (totalRows() <= shownAtOnce || heldRows >= shownRows))
        showHeldRows();
}

void TListModel::showHeldRows()
{
    if (heldRows == 0)
        return;
    // Taking the list empties it, so rows held again later list their parents anew.
    for (TListRow *parentRow : std::exchange(parentsWithNewChildren, {})) {
        parentRow->hasNewChildren = false;
        const int first = parentRow->shownChildren;
        const int last = int(parentRow->children.size()) - 1;
        // The rows beyond the old shownChildren are the held ones, and they go out as one range.
        if (!isShown(*parentRow) || first > last)
            continue;
        beginInsertRows(modelIndex(parentRow), first, last);
        parentRow->shownChildren = last + 1;
        for (int i = first; i <= last; ++i)
            markShown(*parentRow->children[size_t(i)]);
        endInsertRows();
    }
    heldRows = 0;
}

bool TListModel::isShown(const TListRow &row) const
{
    // A row is known to the views only if it and each of its ancestors lie within their parent's
    // shown prefix; the root is always known.
    for (const TListRow *r = &row; r != &root; r = r->parent) {
        if (r->position >= r->parent->shownChildren)
            return false;
    }
    return true;
}

// A row that the views learn of comes with its whole subtree.
void TListModel::markShown(TListRow &row)
{
    row.shownChildren = int(row.children.size());
    row.hasNewChildren = false;
    for (const auto &child : row.children)
        markShown(*child);
}

void TListModel::removeSubtree(int index)
{
    // Shows held rows first, so the whole subtree is known to the views and shownChildren equals
    // the children count, matching the single removal reported.
    showHeldRows();
    TListRow *removed = row(index);
    if (!removed)
        return;
    TListRow &parentRow = *removed->parent;
    const int position = removed->position;

    beginRemoveRows(modelIndex(&parentRow), position, position);
    // The subtree is one contiguous stretch of order, from the row's index to the end of its
    // subtree; that end is computed before the children are erased.
    order.erase(order.begin() + index, order.begin() + subtreeEnd(*removed));
    // Erasing the owning pointer destroys the row and its whole subtree; removed is not used after
    // this.
    parentRow.children.erase(parentRow.children.begin() + position);
    parentRow.shownChildren = int(parentRow.children.size());
    // Later siblings move up one position, so each position stays equal to the row's place in the
    // view.
    for (size_t i = size_t(position); i < parentRow.children.size(); ++i)
        parentRow.children[i]->position = int(i);
    numberedUpTo = std::min(numberedUpTo, index);
    endRemoveRows();
}

void TListModel::clearRows()
{
    // The held-row bookkeeping is cleared as well, since the rows it names are gone.
    beginResetModel();
    order.clear();
    root.children.clear();
    root.shownChildren = 0;
    parentsWithNewChildren.clear();
    heldRows = 0;
    numberedUpTo = 0;
    endResetModel();
}

void TListModel::rowChanged(const TListRow &row)
{
    if (!isShown(row))
        return; // the views see it with its present look when they learn of it
    const QModelIndex changed = modelIndex(&row);
    emit dataChanged(changed, changed);
}

void TListModel::setText(TListRow &row, const QString &text)
{
    row.text = text;
    // A rich-text row is read again from the new text, so its runs stay in step with it.
    if (row.richText)
        row.richText.emplace(text);
    rowChanged(row);
}

void TListModel::setTextFormat(TListRow &row, int format)
{
    row.textFormat = format;
    // Only format 1 makes runs; any other value is stored as the format but drops the runs, so the
    // row draws as plain text.
    if (format == 1)
        row.richText.emplace(row.text);
    else
        row.richText.reset();
    rowChanged(row);
}

QString TListModel::fontName(const TListRow &row) const
{
    return row.fontName.isEmpty() ? treeName : row.fontName;
}

float TListModel::fontSize(const TListRow &row) const
{
    // A size of 0 or below means the row has no size of its own.
    return row.fontSize > 0 ? row.fontSize : treeSize;
}

QFont TListModel::font(const TListRow &row) const
{
    QFont rowFont(fontName(row));
    // With no positive size, the font's point size is left unset: a tree size of 0 and no row size
    // keep QFont's default.
    if (const float size = fontSize(row); size > 0)
        rowFont.setPointSizeF(size);
    return rowFont;
}

void TListModel::setTreeFont(const QString &name, float size)
{
    treeName = name;
    treeSize = size;
    // One signal covers any change that may alter every row's look.
    emit appearanceChanged();
}

void TListModel::setDisplayStyle(int displayStyle)
{
    style = displayStyle;
    emit appearanceChanged();
}

void TListModel::setListPicture(int listIndex, const Picture &picture)
{
    pictureList.insert(listIndex, picture);
    emit appearanceChanged();
}

// The index that follows the row's subtree: where its next child goes.
int TListModel::subtreeEnd(const TListRow &row) const
{
    // For the root, the end is past the last row.
    if (&row == &root)
        return totalRows();
    const TListRow *last = &row;
    // The last pre-order descendant is reached by following the last child down.
    while (!last->children.empty())
        last = last->children.back().get();
    return indexOf(*last) + 1;
}
