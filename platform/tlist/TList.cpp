/*
 * Presents the rows held by a TListModel through a TListView, and turns the view's Qt signals into
 * the control's own events. Rows are read and changed by pre-order index through the model. The
 * model gives null for an index out of range, so each accessor then falls back to a default or
 * does nothing. Positions pass between viewport pixels and control-relative twips in toTwips and
 * fromTwips. The expandingInCode flag is raised around both expansions done in code, so the view's
 * expanded signal then raises no onTreeItemExpand.
 */
#include "TList.h"

#include "TListModel.h"
#include "TListView.h"
#include "TreeArtwork.h"

#include <QDrag>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace {

// Twips per inch; at a logical DPI of 96, one pixel is 1440 / 96 = 15 twips.
constexpr qreal twipsPerInch = 1440;

// Values of Drag's action argument; any other value, such as 2, makes Drag return without doing
// anything.
enum DragAction { cancelDrag = 0, beginDrag = 1 };

// Packs the pressed buttons into the control's bits: left and right held together give 1 | 2 = 3.
int buttonBits(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

// The same packing for modifier keys: Shift with Ctrl gives 1 | 2 = 3; other modifiers add no bit.
int shiftBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

// Reads a field through a pointer-to-member, so one body serves every row field; model->row gives
// null for any index outside 0 to RowCount() - 1.
template<typename Value>
Value TList::rowValue(int row, Value TListRow::*member, Value fallback) const
{
    const TListRow *r = model->row(row);
    return r ? r->*member : fallback;
}

// Unlike setRowData and setRowTag, this goes through rowChanged, so the views repaint the row when
// they already know it.
template<typename Value>
void TList::changeRow(int row, Value TListRow::*member, const Value &value)
{
    if (TListRow *r = model->row(row)) {
        r->*member = value;
        model->rowChanged(*r);
    }
}

// The tree font starts as the widget's own family and point size, and focus given to the control
// is passed on to the view.
TList::TList(QWidget *parent)
    : QWidget(parent), model(new TListModel(this)), view(new TListView(model, this)),
      openNodePicture(treeArtwork::openNode()), missingPicture(treeArtwork::missing()),
      closedNodePicture(treeArtwork::closedNode()), leafPicture(treeArtwork::leaf())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setFocusProxy(view);
    model->setTreeFont(font().family(), float(font().pointSizeF()));
    connectView();
}

TList::~TList() = default;

void TList::connectView()
{
    connect(view, &TListView::gotFocus, this, &TList::onTreeGotFocus);
    connect(view, &TListView::lostFocus, this, &TList::onTreeLostFocus);
    connect(view, &TListView::userChangedCurrentRow, this, &TList::onTreeItemSelected);
    // After the view's own handling of the insertion.
    connect(model, &QAbstractItemModel::rowsInserted, this, &TList::expandRowsShown);
    // The expanded signal also fires for expansions made in code; the flag filters those out, so
    // only the user's openings reach onTreeItemExpand.
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (!expandingInCode)
            emit onTreeItemExpand(model->indexOf(index));
    });
    connect(view, &TListView::mousePressed, this,
            [this](Qt::MouseButtons button, Qt::KeyboardModifiers modifiers, QPointF position) {
                reportMouse(&TList::onTreeMouseDown, button, modifiers, position);
            });
    connect(view, &TListView::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position) {
                reportMouse(&TList::onTreeMouseMove, buttons, modifiers, position);
            });
    // The drag-over position is converted to twips like the mouse positions; the source and state
    // pass through unchanged.
    connect(view, &TListView::draggedOver, this, [this](QObject *source, QPointF position, int state) {
        const QPointF twips = toTwips(position);
        emit onTreeDragOver(source, float(twips.x()), float(twips.y()), state);
    });
}

void TList::AddRow(const QString &text, int parent)
{
    // The model returns the new row's pre-order index, or -1 when the parent index is out of
    // range, and LastAddedRow then reports that value.
    lastAdded = model->addRow(text, parent);
}

int TList::RowCount() const
{
    return model->totalRows();
}

void TList::ClearRows()
{
    model->clearRows();
    // No row is left after clearing, so LastAddedRow goes back to -1.
    lastAdded = -1;
}

void TList::RemoveRow(int row)
{
    model->removeSubtree(row);
}

int TList::ChildRowCount(int row) const
{
    const TListRow *r = model->row(row);
    // Counts every child, whether or not it is held back from the view.
    return r ? int(r->children.size()) : 0;
}

int TList::CurrentRow() const
{
    return view->currentRow();
}

void TList::setCurrentRow(int row)
{
    // -1 passes the check and clears the selection; any other value outside 0 to RowCount() - 1 is
    // ignored.
    if (row >= -1 && row < RowCount())
        view->setCurrentRow(row);
}

bool TList::RowExpanded(int row) const
{
    const TListRow *r = model->row(row);
    if (!r)
        return false;
    // A row the view has not yet learnt of has no model index, so its pending expandWhenShown flag
    // stands for its state.
    return model->isShown(*r) ? view->isExpanded(model->modelIndex(r)) : r->expandWhenShown;
}

// A row held back from the view keeps the state until the view learns of it,
// and the held rows stay held, so that opening a row in a load with drawing
// deferred lays nothing out.
void TList::setRowExpanded(int row, bool expanded)
{
    TListRow *r = model->row(row);
    if (!r)
        return;
    if (!model->isShown(*r)) {
        r->expandWhenShown = expanded;
        return;
    }
    // The rollback resets expandingInCode when the function returns, so the expanded signal this
    // call raises produces no event. modelIndex is given the row pointer, which is the overload
    // that does not show held rows first.
    QScopedValueRollback inCode(expandingInCode, true);
    view->setExpanded(model->modelIndex(r), expanded);
}

// Opens the rows among those the view has just learnt of, and in their
// subtrees, that were opened while they were held back.
void TList::expandRowsShown(const QModelIndex &parent, int first, int last)
{
    QScopedValueRollback inCode(expandingInCode, true);
    for (int position = first; position <= last; ++position) {
        const QModelIndex index = model->index(position, 0, parent);
        // Every position from first to last lies within the parent's shown children here, so
        // row(index) is never null.
        TListRow &shown = *model->row(index);
        // std::exchange reads the flag and clears it, so a row is opened from it only once.
        if (std::exchange(shown.expandWhenShown, false))
            view->setExpanded(index, true);
        // The children of a newly shown row were marked shown along with it, so all of them have
        // indexes; the recursion visits the whole subtree.
        if (!shown.children.empty())
            expandRowsShown(index, 0, int(shown.children.size()) - 1);
    }
}

QString TList::RowText(int row) const
{
    return rowValue(row, &TListRow::text);
}

void TList::setRowText(int row, const QString &text)
{
    // Goes through the model, so that a rich-text row has its runs read again from the new text.
    if (TListRow *r = model->row(row))
        model->setText(*r, text);
}

qint32 TList::RowData(int row) const
{
    return rowValue(row, &TListRow::data);
}

void TList::setRowData(int row, qint32 data)
{
    // Neither data nor tag is part of what the model hands the views to draw, so no repaint is
    // asked for.
    if (TListRow *r = model->row(row))
        r->data = data;
}

QVariant TList::RowTag(int row) const
{
    return rowValue(row, &TListRow::tag);
}

void TList::setRowTag(int row, const QVariant &tag)
{
    if (TListRow *r = model->row(row))
        r->tag = tag;
}

QString TList::RowFontName(int row) const
{
    const TListRow *r = model->row(row);
    // The model gives the tree's font name when the row's own name is empty.
    return r ? model->fontName(*r) : QString();
}

void TList::setRowFontName(int row, const QString &name)
{
    changeRow(row, &TListRow::fontName, name);
}

float TList::RowFontSize(int row) const
{
    const TListRow *r = model->row(row);
    // Gives 0 only for an index out of range; otherwise the row's size, or the tree's size when
    // the row's is not positive.
    return r ? model->fontSize(*r) : 0;
}

void TList::setRowFontSize(int row, float size)
{
    changeRow(row, &TListRow::fontSize, size);
}

Picture TList::RowPicture(int row) const
{
    return rowValue(row, &TListRow::picture);
}

void TList::setRowPicture(int row, const Picture &picture)
{
    changeRow(row, &TListRow::picture, picture);
}

int TList::RowPictureIndex(int row) const
{
    // -1 rather than the default 0 marks an index out of range, which matches the meaning "no
    // picture from the list".
    return rowValue(row, &TListRow::pictureIndex, -1);
}

void TList::setRowPictureIndex(int row, int listIndex)
{
    changeRow(row, &TListRow::pictureIndex, listIndex);
}

Picture TList::ListPicture(int listIndex) const
{
    return model->listPicture(listIndex);
}

void TList::setListPicture(int listIndex, const Picture &picture)
{
    model->setListPicture(listIndex, picture);
}

TListCell TList::RowCell(int row)
{
    // The cell holds the index, not the row, so it follows whichever row has that index at the
    // time it is used.
    return TListCell(model, row);
}

QString TList::TreeFontName() const
{
    return model->treeFontName();
}

// Both tree-font setters pass the other half back unchanged, because the model takes the name and
// the size together.
void TList::setTreeFontName(const QString &name)
{
    model->setTreeFont(name, model->treeFontSize());
}

float TList::TreeFontSize() const
{
    return model->treeFontSize();
}

void TList::setTreeFontSize(float size)
{
    model->setTreeFont(model->treeFontName(), size);
}

// Deferred drawing holds new rows back from the view (TListModel), which then
// neither lays them out nor paints anything for them; turning updates off
// instead would make the view repaint all it shows when they come back on.
// Drawing again lays the rows shown out at once, so that the next paint,
// which may come before the view's own deferred layout, shows them.
void TList::setRedraw(bool redraw)
{
    // Releasing the hold may still leave some rows held; the model shows those when the program
    // next waits.
    model->holdNewRows(!redraw);
    if (redraw)
        view->layOutRows();
}

int TList::DisplayStyle() const
{
    return model->displayStyle();
}

void TList::setDisplayStyle(int style)
{
    model->setDisplayStyle(style);
}

int TList::DragOverAt(float x, float y, int state)
{
    // The twips become viewport pixels, the coordinates that indexAt and the edge test use.
    const QPoint point = fromTwips(x, y);
    if (state == TListView::dragMovingOver) {
        // The scroll margin is one line height of the view's font, at the top and at the bottom of
        // the viewport; each move inside a margin scrolls one step.
        const int margin = view->fontMetrics().height();
        QScrollBar *bar = view->verticalScrollBar();
        if (point.y() < margin)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (point.y() > view->viewport()->height() - margin)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    return model->indexOf(view->indexAt(point));
}

void TList::PrepareDrag()
{
    // Given the int index, modelIndex first shows any held rows, so that the current row has a
    // model index. With no current row (-1) the index is invalid and the picture is cleared.
    const QModelIndex current = model->modelIndex(CurrentRow());
    dragPicture = current.isValid() ? view->viewport()->grab(view->visualRect(current)) : QPixmap();
}

void TList::Drag(int action, const QString &text)
{
    if (action == cancelDrag) {
        // Cancels whichever drag is under way; the text is not used.
        QDrag::cancel();
        return;
    }
    if (action != beginDrag)
        return;
    auto *mimeData = new QMimeData;
    mimeData->setText(text);
    auto *drag = new QDrag(this); // Qt deletes it when the drag ends
    // The drag takes ownership of the mime data.
    drag->setMimeData(mimeData);
    if (!dragPicture.isNull())
        drag->setPixmap(std::exchange(dragPicture, QPixmap()));
    // exec runs its own event loop and returns only when a drop or a cancel ends the drag.
    drag->exec(Qt::CopyAction);
}

void TList::reportMouse(void (TList::*event)(int, int, float, float), Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers, QPointF position)
{
    const QPointF twips = toTwips(position);
    // event points to one of the two mouse signals, so both share the conversion; emitting through
    // it raises that signal.
    emit (this->*event)(buttonBits(buttons), shiftBits(modifiers), float(twips.x()), float(twips.y()));
}

// Between viewport pixels and twips relative to the control.
QPointF TList::toTwips(QPointF viewportPixels) const
{
    // Mapping from the viewport to the control adds the viewport's offset inside the control, so
    // the twips are relative to the control's top-left corner. For example, 48 pixels at 96 DPI
    // give 48 * 1440 / 96 = 720 twips.
    const QPointF pixels = view->viewport()->mapTo(this, viewportPixels);
    return {pixels.x() * twipsPerInch / logicalDpiX(), pixels.y() * twipsPerInch / logicalDpiY()};
}

QPoint TList::fromTwips(float x, float y) const
{
    // This is the inverse of toTwips: 720 twips at 96 DPI give 720 * 96 / 1440 = 48 pixels. The
    // result is then mapped into viewport coordinates and rounded to whole pixels.
    const QPointF pixels(x * logicalDpiX() / twipsPerInch, y * logicalDpiY() / twipsPerInch);
    return view->viewport()->mapFrom(this, pixels).toPoint();
}
