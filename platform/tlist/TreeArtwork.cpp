/*
 * Each public function gives draw() an id and a painting step. draw() paints that step onto a
 * blank square image and wraps the result as a Picture. The node and missing pictures share box(),
 * which frames a rounded square and then leaves a thicker pen set for the mark drawn inside it.
 */
#include "TreeArtwork.h"

#include <QPainter>

namespace treeArtwork {
namespace {

// A rounded box; leaves the pen set for the mark drawn inside it.
void box(QPainter &painter, const QColor &edge, const QColor &fill)
{
    painter.setPen(QPen(edge, 1.2));
    painter.setBrush(fill);
    // The square spans 2.5 to 13.5, centred on 8 in the 16-pixel picture, which is where the marks
    // inside it are placed (for example 5 to 11, or 8).
    painter.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    // Callers draw their mark straight after box(), in the edge colour at width 1.6.
    painter.setPen(QPen(edge, 1.6));
}

const QColor nodeEdge(0x1f, 0x4e, 0x99);
const QColor nodeFill(0xd6, 0xe4, 0xf7);

} // namespace

Picture draw(const QString &id, const std::function<void(QPainter &)> &paint)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves its pixels uninitialised, so this fill is what makes the unpainted area
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // Painting is ended before the image is handed to Picture, so every stroke is finished.
    painter.end();
    return Picture(id, image);
}

Picture openNode()
{
    return draw(QStringLiteral("TreePicture17"), [](QPainter &painter) {
        box(painter, nodeEdge, nodeFill);
        // A horizontal bar alone reads as a minus; closedNode() adds the vertical bar to make a
        // plus.
        painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    });
}

Picture missing()
{
    return draw(QStringLiteral("TreePicture33"), [](QPainter &painter) {
        box(painter, QColor(0xb3, 0x1b, 0x1b), QColor(0xfb, 0xe3, 0xe3));
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

Picture closedNode()
{
    return draw(QStringLiteral("TreePicture64"), [](QPainter &painter) {
        box(painter, nodeEdge, nodeFill);
        painter.drawLine(QPointF(5, 8), QPointF(11, 8));
        painter.drawLine(QPointF(8, 5), QPointF(8, 11));
    });
}

Picture leaf()
{
    return draw(QStringLiteral("TreePicture66"), [](QPainter &painter) {
        painter.setPen(QPen(QColor(0x2e, 0x6b, 0x30), 1.2));
        painter.setBrush(QColor(0x9c, 0xd4, 0x9e));
        // The leaf has no box: it is a circle of radius 3.5 centred at (8, 8).
        painter.drawEllipse(QPointF(8, 8), 3.5, 3.5);
    });
}

} // namespace treeArtwork
