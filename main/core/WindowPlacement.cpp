/*
 * Converts between a child window's on-screen place and its settings record, working on its MDI
 * frame when it has one. A tracker that trackNormalPlace attaches stores the frame's last normal
 * geometry in a dynamic property. capture reads that back for a minimized or maximized frame, and
 * apply reverses the conversion in a load step. The stacking helpers use the parent's order of
 * children.
 */
#include "WindowPlacement.h"

#include "Twips.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace windowPlacement {
namespace {

// A dynamic property on the frame that holds its last normal-state QRect.
constexpr const char *normalPlaceProperty = "normalPlace";

constexpr int normalState = 0;
constexpr int minimizedState = 1;
constexpr int maximizedState = 2;

// The widget that carries the window's place: its MDI frame, if it has one.
QWidget *frameOf(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return frame;
    return window;
}

const QWidget *frameOf(const QWidget *window)
{
    return frameOf(const_cast<QWidget *>(window));
}

// Minimized is tested first, so a frame flagged both ways records 1.
int stateOf(const QWidget *frame)
{
    if (frame->isMinimized())
        return minimizedState;
    if (frame->isMaximized())
        return maximizedState;
    return normalState;
}

// Any state without the minimized or maximized flag, full screen included, counts as normal.
bool inNormalState(const QWidget *frame)
{
    return !(frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

// Records the frame's geometry on every move and resize in the normal state.
class NormalPlaceTracker : public QObject
{
public:
    // Parented to the frame, so it is deleted with it; it records the place at once, so a frame
    // that has never moved still has one.
    explicit NormalPlaceTracker(QWidget *frame)
        : QObject(frame)
    {
        frame->installEventFilter(this);
        record(frame);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            record(static_cast<QWidget *>(watched));
        // Observes only: every event goes on to the frame.
        return false;
    }

private:
    static void record(QWidget *frame)
    {
        if (inNormalState(frame))
            frame->setProperty(normalPlaceProperty, frame->geometry());
    }
};

// Falls back to normalGeometry only when no tracker has recorded a place.
QRect normalPlaceOf(const QWidget *frame)
{
    if (inNormalState(frame))
        return frame->geometry();
    const QVariant tracked = frame->property(normalPlaceProperty);
    return tracked.isValid() ? tracked.toRect() : frame->normalGeometry();
}

} // namespace

void trackNormalPlace(QWidget *window)
{
    new NormalPlaceTracker(frameOf(window));
}

WindowSettingRecord capture(const QWidget *window)
{
    const QWidget *frame = frameOf(window);
    const QRect place = normalPlaceOf(frame);
    const double dpiX = twips::horizontalDpi(frame);
    const double dpiY = twips::verticalDpi(frame);
    // Up to 15 significant digits keep fractional twips, e.g. 1 pixel at 128 DPI gives 11.25.
    auto number = [](double value) { return QString::number(value, 'g', 15); };
    return {
        QStringLiteral("1"),
        QString::number(stateOf(frame)),
        number(twips::fromPixels(place.x(), dpiX)),
        number(twips::fromPixels(place.y(), dpiY)),
        number(twips::fromPixels(place.width(), dpiX)),
        number(twips::fromPixels(place.height(), dpiY)),
    };
}

void apply(QWidget *window, const WindowSettingRecord &record)
{
    QWidget *frame = frameOf(window);
    switch (storedNumber(record.winstate)) {
    case normalState:
        break;
    case minimizedState:
        frame->showMinimized();
        return;
    case maximizedState:
        frame->showMaximized();
        return;
    default:
        return; // not a state the system writes
    }
    const double dpiX = twips::horizontalDpi(frame);
    const double dpiY = twips::verticalDpi(frame);
    // Each call changes one coordinate and keeps the other from the frame's current place; 1500
    // twips at 96 DPI round to 100 pixels.
    frame->move(twips::toPixels(storedNumber(record.left), dpiX), frame->y());
    frame->move(frame->x(), twips::toPixels(storedNumber(record.top), dpiY));
    frame->resize(frame->width(), twips::toPixels(storedNumber(record.height), dpiY));
    frame->resize(twips::toPixels(storedNumber(record.width), dpiX), frame->height());
}

// A parent keeps its child widgets in stacking order, the lowest first.
bool isStackedBelow(const QWidget *window, const QWidget *other)
{
    const QWidget *frame = frameOf(window);
    const QWidget *otherFrame = frameOf(other);
    const QObject *parent = frame->parent();
    if (!parent || parent != otherFrame->parent())
        return false;
    // The parent's children list gives the frames in stacking order, so a lower index lies lower
    // in the stack; frames with different parents compare as not below either way.
    const QObjectList &stacking = parent->children();
    return stacking.indexOf(const_cast<QWidget *>(frame)) < stacking.indexOf(const_cast<QWidget *>(otherFrame));
}

void stackInOrder(const std::vector<QWidget *> &bottomToTop)
{
    // Each raise puts that frame above all earlier ones, so the last frame in the list ends on
    // top.
    for (QWidget *window : bottomToTop)
        frameOf(window)->raise();
}

} // namespace windowPlacement
