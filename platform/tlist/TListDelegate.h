#pragma once

#include <QStyledItemDelegate>

struct TListRow;

// Draws the rows of a tree control: a rich-text row as its runs, each in its
// own font at the row's size, and in display style 2 the row's picture from
// the picture list beside its own picture.
class TListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    static const TListRow &rowOf(const QModelIndex &index);
};
