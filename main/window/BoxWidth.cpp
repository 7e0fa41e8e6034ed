#include "BoxWidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The blank a line edit keeps on either side of its text, in pixels.
constexpr int textSideMargin = 2;

} // namespace

void fitToValue(QLineEdit &box, const QString &value)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QMargins text = box.textMargins();
    const QMargins contents = box.contentsMargins();
    // The caret after the last character needs its own room, or the box
    // scrolls the text by that much.
    const int caret = box.style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, &box);
    const int textWidth = box.fontMetrics().horizontalAdvance(value) + caret + 2 * textSideMargin + text.left()
                          + text.right() + contents.left() + contents.right();
    const QSize size =
        box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(textWidth, box.sizeHint().height()), &box);
    box.setMinimumWidth(size.width());
}
