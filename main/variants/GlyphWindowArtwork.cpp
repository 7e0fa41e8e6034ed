/*
 * Draws the glyph windows' pictures in code through treeArtwork::draw: the two lock pins, the
 * variant-component mark and one coloured badge per variant category. The category pictures come
 * from one table, built once on first use and kept in a static array that the returned span refers
 * to; hasCategoryPicture checks the same table. Each picture's id is the image name given here.
 */
#include "GlyphWindowArtwork.h"

#include "TreeArtwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace glyphWindowArtwork {
namespace {

using treeArtwork::draw;
using treeArtwork::side;

// A pin seen from the side: a round head on a needle. Pushed in, the needle
// is hidden and the head sits low with a shadow ring.
void drawPin(QPainter &painter, bool pushed)
{
    // Coordinates are pixels in the 16-pixel square: pushed in, a shadow ellipse lies under a
    // lower head with a small highlight.
    const QColor head(0xc6, 0x28, 0x28);
    if (pushed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawEllipse(QPointF(8.5, 10), 5.5, 3);
        painter.setBrush(head);
        painter.drawEllipse(QPointF(8, 8.5), 4.5, 4.5);
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawEllipse(QPointF(6.5, 7), 1.5, 1.5);
        return;
    }
    // Unpushed, the needle runs down and left from under the head, and the head sits higher and to
    // the right.
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7, 9), QPointF(2.5, 13.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(head);
    painter.drawEllipse(QPointF(10, 6), 4, 4);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QPointF(8.8, 4.8), 1.3, 1.3);
}

// A badge: a rounded square in the category's colour with its mark.
Picture badge(const QString &id, const QColor &colour, const QString &mark)
{
    return draw(id, [&](QPainter &painter) {
        painter.setPen(QPen(colour.darker(140), 1));
        painter.setBrush(colour);
        // The 0.5 offset puts the 1-pixel outline on pixel centres, so the border stays sharp.
        painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 3, 3);
        // An empty mark, as for imgNull, leaves a plain grey square.
        if (mark.isEmpty())
            return;
        QFont font(u"標楷體"_s);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, mark);
    });
}

struct CategoryStyle {
    int category;
    const char16_t *name;
    const char16_t *mark;
    QRgb colour;
};

// Table order fixes the order of categoryPictures; imgNull is entry 0.
constexpr CategoryStyle categoryStyles[] = {
    {0, u"imgNull", u"", 0xffd0d0d0},      {2, u"img簡化字", u"簡", 0xff2e7d32},
    {3, u"img小篆", u"篆", 0xff6a1b9a},     {4, u"img或體", u"或", 0xff1565c0},
    {5, u"img古文", u"古", 0xff8d6e63},     {6, u"img籀文", u"籀", 0xff5d4037},
    {7, u"img俗字", u"俗", 0xffef6c00},     {8, u"img奇字", u"奇", 0xff00838f},
    {11, u"img金文", u"金", 0xffb8860b},    {12, u"img甲骨文", u"甲", 0xff795548},
    {13, u"img楚系文字", u"楚", 0xff558b2f}, {99, u"img訛字", u"訛", 0xffc62828},
};

} // namespace

Picture pin()
{
    return draw(u"imgPin"_s, [](QPainter &painter) { drawPin(painter, false); });
}

Picture pushedPin()
{
    return draw(u"imgPinPush"_s, [](QPainter &painter) { drawPin(painter, true); });
}

Picture variantComponent()
{
    return draw(u"imgVariantComponent"_s, [](QPainter &painter) {
        const QColor ink(0x15, 0x65, 0xc0);
        painter.setPen(QPen(ink, 1.2));
        painter.setBrush(QColor(0xe3, 0xf2, 0xfd));
        painter.drawRoundedRect(QRectF(1.5, 1.5, side - 3, side - 3), 2, 2);
        // A vertical line down the middle and a half line from the centre to the right edge divide
        // the square.
        painter.drawLine(QPointF(side / 2.0, 3.5), QPointF(side / 2.0, side - 3.5));
        painter.drawLine(QPointF(side / 2.0, side / 2.0), QPointF(side - 3.5, side / 2.0));
    });
}

std::span<const CategoryPicture> categoryPictures()
{
    // The static local is initialised only once, and the span returned below stays valid for the
    // life of the program.
    static const auto pictures = [] {
        std::array<CategoryPicture, std::size(categoryStyles)> made;
        std::ranges::transform(categoryStyles, made.begin(), [](const CategoryStyle &style) {
            return CategoryPicture{style.category, badge(QString::fromUtf16(style.name), QColor::fromRgba(style.colour),
                                                         QString::fromUtf16(style.mark))};
        });
        return made;
    }();
    return pictures;
}

bool hasCategoryPicture(int category)
{
    // Category 0 has a table entry (imgNull) but is excluded here, so it never counts as having a
    // picture.
    return category != 0 && std::ranges::any_of(categoryStyles, [category](const CategoryStyle &style) {
               return style.category == category;
           });
}

} // namespace glyphWindowArtwork
