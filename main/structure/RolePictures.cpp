/*
 * Draws the 16-pixel pictures used in lists and trees. A table of 22 badges gives each list entry
 * a label, a family and whether it is abbreviated. The family chooses the edge and fill colours,
 * and abbreviated entries get a dashed edge. listPicture maps list indexes onto that table, adding
 * a blank picture and an empty result for out-of-range indexes. The question mark and the two pin
 * pictures are drawn separately on the same transparent blank.
 */
#include "RolePictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>

using namespace Qt::StringLiterals;

namespace rolePictures {
namespace {

// The width and height of every picture, in pixels.
constexpr int side = 16;

// The families of badges: each has its own colours; an abbreviated role has
// a dashed edge.
enum class Family { sixWritings, role, soundRole, changedForm, repetition };

struct Badge {
    const char16_t *image; // the name of the image the picture stands for
    const char16_t *label; // one or two characters written on the badge
    Family family;
    bool abbreviated;
};

// Entries 1 to 22 of the picture list; entry 0 is an empty picture.
constexpr std::array<Badge, listSize - 1> badges{{
    {u"img象形", u"象", Family::sixWritings, false},
    {u"img指事", u"指", Family::sixWritings, false},
    {u"img會意", u"會", Family::sixWritings, false},
    {u"img形聲", u"形聲", Family::sixWritings, false},
    {u"img形", u"形", Family::role, false},
    {u"img義", u"義", Family::role, false},
    {u"img聲", u"聲", Family::soundRole, false},
    {u"img標示", u"標", Family::role, false},
    {u"img省", u"省", Family::role, true},
    {u"img省形", u"形", Family::role, true},
    {u"img省義", u"義", Family::role, true},
    {u"img省聲", u"聲", Family::soundRole, true},
    {u"img聲義", u"聲義", Family::soundRole, false},
    {u"img省聲義", u"聲義", Family::soundRole, true},
    {u"img亦聲", u"亦", Family::soundRole, false},
    {u"img省亦聲", u"亦", Family::soundRole, true},
    {u"img反", u"反", Family::changedForm, false},
    {u"img倒", u"倒", Family::changedForm, false},
    {u"img半", u"半", Family::changedForm, false},
    {u"img二", u"2", Family::repetition, false},
    {u"img三", u"3", Family::repetition, false},
    {u"img四", u"4", Family::repetition, false},
}};

struct Colours {
    QColor edge;
    QColor fill;
};

// Each family has a darker edge colour, which is also used for the label text, and a pale fill.
Colours coloursOf(Family family)
{
    switch (family) {
    case Family::sixWritings:
        return {QColor(0x1f, 0x3a, 0x7a), QColor(0xd8, 0xe1, 0xf5)};
    case Family::role:
        return {QColor(0x2e, 0x6b, 0x30), QColor(0xdc, 0xf0, 0xdc)};
    case Family::soundRole:
        return {QColor(0xa3, 0x26, 0x1e), QColor(0xfa, 0xe0, 0xdc)};
    case Family::changedForm:
        return {QColor(0x5e, 0x2f, 0x8a), QColor(0xea, 0xde, 0xf5)};
    // Repetition badges fall through to the grey pair below.
    case Family::repetition:
        break;
    }
    return {QColor(0x55, 0x55, 0x55), QColor(0xe8, 0xe8, 0xe8)};
}

QImage blank()
{
    // Each picture starts fully transparent, so whatever is not painted lets the background show
    // through.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

Picture drawBadge(const Badge &badge)
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colours colours = coloursOf(badge.family);
    QPen edge(colours.edge, 1.2);
    if (badge.abbreviated)
        edge.setStyle(Qt::DashLine);
    painter.setPen(edge);
    painter.setBrush(colours.fill);
    // The 0.5 offset and side - 1 keep the edge pen inside the 16-pixel image.
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 3, 3);

    const QString label = QString::fromUtf16(badge.label);
    QFont font(u"標楷體"_s);
    // One character is drawn at 12 pixels; two-character labels such as 形聲 are drawn at 7 so they
    // fit.
    font.setPixelSize(label.size() == 1 ? 12 : 7);
    font.setBold(badge.family == Family::repetition);
    painter.setFont(font);
    painter.setPen(colours.edge);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, label);
    // Painting ends before the image is handed to Picture.
    painter.end();
    return Picture(QString::fromUtf16(badge.image), image);
}

} // namespace

Picture listPicture(int listIndex)
{
    // entry::none is checked first, so it gets the blank picture named imgNull even though it lies
    // outside the range checked next.
    if (listIndex == entry::none)
        return Picture(u"imgNull"_s, blank());
    // Any other index outside 1 to listSize - 1 gives a default-constructed Picture.
    if (listIndex < 1 || listIndex >= listSize)
        return {};
    // List entry n is stored at badges[n - 1].
    return drawBadge(badges[size_t(listIndex - 1)]);
}

Picture question()
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8a, 0x6d, 0x00), 1.2));
    painter.setBrush(QColor(0xfd, 0xf1, 0xc4));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, u"?"_s);
    painter.end();
    return Picture(u"imgQuestion"_s, image);
}

namespace {

// A drawing pin seen from the side: its head, and the needle either slanted
// (the pin lies loose: unlocked) or straight down (pushed in: locked).
Picture drawPin(const QString &id, bool pushed)
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The loose pin is rotated 45 degrees about the centre (8, 8), so the whole drawing tilts in
    // place.
    if (!pushed) {
        painter.translate(8, 8);
        painter.rotate(45);
        painter.translate(-8, -8);
    }
    const QColor head = pushed ? QColor(0xb3, 0x1b, 0x1b) : QColor(0x4a, 0x4a, 0x4a);
    painter.setPen(QPen(head.darker(130), 1));
    painter.setBrush(head);
    painter.drawRoundedRect(QRectF(5, 1.5, 6, 5), 1.5, 1.5);
    painter.drawRect(QRectF(3.5, 6.5, 9, 2));
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
    // The needle starts just under the collar and runs to the bottom edge.
    painter.drawLine(QPointF(8, 8.5), QPointF(8, 15));
    painter.end();
    return Picture(id, image);
}

} // namespace

Picture pin()
{
    return drawPin(u"imgPin"_s, false);
}

Picture pinPush()
{
    return drawPin(u"imgPinPush"_s, true);
}

} // namespace rolePictures
