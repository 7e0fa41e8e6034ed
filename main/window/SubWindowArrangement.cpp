/*
 * Places the MDI area's child frames. tile splits the viewport into bands of near-equal size, one
 * for each frame that tiledFrames returns. arrangeIcons packs minimized frames into rows, starting
 * at the bottom-left corner and stacking upward.
 */
#include "SubWindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace subWindowArrangement {
namespace {

// Reverses the activation history order, then drops hidden and minimized frames; removeIf keeps
// the rest in their order.
QList<QMdiSubWindow *> tiledFrames(const QMdiArea &area)
{
    QList<QMdiSubWindow *> frames = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    std::reverse(frames.begin(), frames.end());
    frames.removeIf([](const QMdiSubWindow *frame) { return frame->isHidden() || frame->isMinimized(); });
    return frames;
}

// Start of part `part` when `length` pixels are shared by `parts` parts whose
// sizes differ by one pixel at most.
int partStart(int length, qsizetype parts, qsizetype part)
{
    // Multiplying before dividing spreads the remainder: 1000 px over 3 parts gives starts 0, 333,
    // 666 and an end of 1000, so the sizes are 333, 333 and 334.
    return int(length * part / parts);
}

// Gives every tiled frame its band: along x for columns, along y for rows.
void tile(QMdiArea &area, Qt::Orientation bands)
{
    const QList<QMdiSubWindow *> frames = tiledFrames(area);
    const QSize space = area.viewport()->size();
    const int length = bands == Qt::Horizontal ? space.width() : space.height();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        QMdiSubWindow *frame = frames[i];
        // A maximized frame is restored first, so that it takes its band like the others.
        if (frame->isMaximized())
            frame->showNormal();
        const int start = partStart(length, frames.size(), i);
        const int size = partStart(length, frames.size(), i + 1) - start;
        frame->setGeometry(bands == Qt::Horizontal ? QRect(start, 0, size, space.height())
                                                   : QRect(0, start, space.width(), size));
    }
}

} // namespace

void tileSideBySide(QMdiArea &area)
{
    tile(area, Qt::Horizontal);
}

void tileOneAboveAnother(QMdiArea &area)
{
    tile(area, Qt::Vertical);
}

void arrangeIcons(QMdiArea &area)
{
    const QSize space = area.viewport()->size();
    // next is the bottom-left corner of the next icon; each new row sits above the last, moved up
    // by that row's tallest icon.
    QPoint next(0, space.height());
    int rowHeight = 0;
    for (QMdiSubWindow *frame : area.subWindowList()) {
        if (frame->isHidden() || !frame->isMinimized())
            continue;
        const QSize icon = frame->size();
        // A row wraps only once it holds an icon, so an icon wider than the area still sits alone
        // at x 0. With an area 300 px wide and icons 160 px wide, the second icon starts a new
        // row.
        if (next.x() > 0 && next.x() + icon.width() > space.width()) {
            next = QPoint(0, next.y() - rowHeight);
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, icon.height());
        frame->move(next.x(), next.y() - icon.height());
        next.rx() += icon.width();
    }
}

} // namespace subWindowArrangement
