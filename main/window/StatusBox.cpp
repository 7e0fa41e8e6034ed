#include "StatusBox.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <tuple>

namespace {

// The application's style, with a line edit's panel drawn from a picture of
// it kept while the panel's size and look stay the same.
class PanelPictureStyle : public QProxyStyle
{
public:
    explicit PanelPictureStyle(QObject *owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *panel = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element != PE_PanelLineEdit || !panel) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const Look look{panel->rect.size(), int(panel->state), panel->lineWidth, panel->palette.cacheKey(),
                        painter->device()->devicePixelRatio()};
        if (picture.isNull() || look != pictured) {
            picture = drawn(*panel, look, widget);
            pictured = look;
        }
        painter->drawPixmap(panel->rect.topLeft(), picture);
    }

private:
    using Look = std::tuple<QSize, int, int, qint64, qreal>;

    QPixmap drawn(const QStyleOptionFrame &panel, const Look &look, const QWidget *widget) const
    {
        const qreal ratio = std::get<qreal>(look);
        QPixmap pixmap(panel.rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QStyleOptionFrame atOrigin = panel;
        atOrigin.rect.moveTopLeft(QPoint());
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &painter, widget);
        return pixmap;
    }

    mutable QPixmap picture;
    mutable Look pictured;
};

} // namespace

StatusBox::StatusBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setStyle(new PanelPictureStyle(this));
}

void StatusBox::showText(const QString &text)
{
    // A line edit that echoes nothing lays out no text; text() and
    // textChanged still carry it.
    setEchoMode(NoEcho);
    setText(text);
}

// The echo mode changes with updates kept off, as QWidget::setUpdatesEnabled
// keeps them off without the repaint it asks for when they come back on: the
// box is being painted already.
void StatusBox::paintEvent(QPaintEvent *event)
{
    if (echoMode() != Normal) {
        setAttribute(Qt::WA_UpdatesDisabled, true);
        setEchoMode(Normal);
        setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    QLineEdit::paintEvent(event);
}
