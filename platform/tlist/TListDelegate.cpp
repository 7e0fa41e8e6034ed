/*
 * Draws and measures tree rows for a view over TListModel. Plain-text rows go to
 * QStyledItemDelegate unchanged. For a rich-text row, the style draws the background, selection
 * and pictures with the text cleared, and then each run is painted along one shared baseline.
 * initStyleOption merges the list picture into the decoration, so paint and sizeHint both allow
 * for it. sizeHint swaps the width of the plain text for the summed width of the runs.
 */
#include "TListDelegate.h"

#include "TListModel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int pictureGap = 2; // pixels between a row's two pictures

// Places two pictures in one transparent image, each centred vertically. For example, 16x16 and
// 20x12 give a 38x16 image, with the right picture drawn at (18, 2).
QImage sideBySide(const QImage &left, const QImage &right)
{
    QImage both(left.width() + pictureGap + right.width(), std::max(left.height(), right.height()),
                QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawImage(QPoint(0, (both.height() - left.height()) / 2), left);
    painter.drawImage(QPoint(left.width() + pictureGap, (both.height() - right.height()) / 2), right);
    return both;
}

// Only the family changes, so a run keeps the row's point size, weight and style; an empty name
// keeps the row's font as it is.
QFont runFont(const QFont &rowFont, const RtfRun &run)
{
    QFont font = rowFont;
    if (!run.fontName.isEmpty())
        font.setFamily(run.fontName);
    return font;
}

struct RunsExtent {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
};

// Starts from the row font's ascent and descent, so a row with no runs still keeps one line's
// height. The run widths are summed, and the tallest ascent and descent among the runs are kept,
// so every run fits on one shared baseline.
RunsExtent measure(const RtfCellText &text, const QFont &rowFont)
{
    RunsExtent extent;
    const QFontMetricsF rowMetrics(rowFont);
    extent.ascent = rowMetrics.ascent();
    extent.descent = rowMetrics.descent();
    for (const RtfRun &run : text.runs()) {
        const QFontMetricsF metrics(runFont(rowFont, run));
        extent.width += metrics.horizontalAdvance(run.text);
        extent.ascent = std::max(extent.ascent, metrics.ascent());
        extent.descent = std::max(extent.descent, metrics.descent());
    }
    return extent;
}

// Uses the style of the widget drawing the item, or the application's style when the option names
// no widget.
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

const TListRow &TListDelegate::rowOf(const QModelIndex &index)
{
    // The index's internal pointer is its row, read through the model that made the index.
    return *static_cast<const TListModel *>(index.model())->row(index);
}

void TListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The model gives a list picture only in display style 2 and only for a list index that holds
    // a picture; otherwise the base settings stand.
    const QImage listed = index.data(TListModel::ListPictureRole).value<QImage>();
    if (listed.isNull())
        return;
    const QImage own = index.data(Qt::DecorationRole).value<QImage>();
    const QImage shown = own.isNull() ? listed : sideBySide(own, listed);
    // With both pictures, the row shows one combined image; decorationSize is set to its full
    // size, so the style reserves room for both before the text.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon(QPixmap::fromImage(shown));
    option->decorationSize = shown.size();
}

void TListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const TListRow &row = rowOf(index);
    if (!row.richText) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle *style = styleOf(item);
    // The text rectangle is asked for while item.text is still set, so it is where the style would
    // place the plain text. Clearing the text afterwards makes drawControl draw the background,
    // selection, pictures and focus without it.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const RunsExtent extent = measure(*row.richText, item.font);
    // The pen colour follows the style's rules for plain items: the disabled colour group when the
    // view is disabled, and highlighted text on a selected row.
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role =
        item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    // Clipping keeps runs longer than the row from painting beyond the item's rectangle.
    painter->setClipRect(item.rect);
    painter->setPen(item.palette.color(group, role));
    // Centres the line box vertically. With a rect height of 20, ascent 12 and descent 4, the top
    // is 2 below the rect's top and the baseline is 14 below it.
    const qreal top = item.rect.top() + (item.rect.height() - extent.ascent - extent.descent) / 2;
    QPointF baseline(textRect.left(), top + extent.ascent);
    for (const RtfRun &run : row.richText->runs()) {
        const QFont font = runFont(item.font, run);
        painter->setFont(font);
        painter->drawText(baseline, run.text);
        // Each run starts where the previous run's advance ends.
        baseline.rx() += QFontMetricsF(font).horizontalAdvance(run.text);
    }
    painter->restore();
}

QSize TListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TListRow &row = rowOf(index);
    if (!row.richText)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const RunsExtent extent = measure(*row.richText, item.font);
    const QFontMetricsF plain(item.font);
    // sizeFromContents measures the item with its plain text (the runs joined). That text's width
    // is then swapped for the runs' width, for example 120 - 80 + 95.3 = 135.3, which is rounded
    // up to 136.
    const QSize withPlainText =
        styleOf(item)->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
    const qreal width = withPlainText.width() - plain.horizontalAdvance(item.text) + extent.width;
    // The height grows when a run's font is taller than the plain line.
    const qreal height = std::max<qreal>(withPlainText.height(), extent.ascent + extent.descent);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}
