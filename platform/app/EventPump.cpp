#include "EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>

namespace {

constexpr qreal defaultRefreshRate = 60; // Hz, for a screen that tells none

// Pauses running now, one inside the other when an event of a pause starts
// another step (a new search pressed during a load's pause).
int runningPauses = 0;

// While it lives, the windows' requests to paint at the present event-loop
// level are held back; they are asked for again when it ends. A window's
// painter takes all the window's pending changes at once, so a request held
// back loses nothing. A loop started meanwhile (a modal dialog, a drag) and
// the pauses of a step started meanwhile paint as they would.
class HeldPaints : public QObject
{
public:
    HeldPaints()
        : level(QThread::currentThread()->loopLevel())
        , pause(runningPauses)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~HeldPaints() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QObject> &window : std::as_const(windows)) {
            if (window)
                QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }

    HeldPaints(const HeldPaints &) = delete;
    HeldPaints &operator=(const HeldPaints &) = delete;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !receiver->isWidgetType()
            || QThread::currentThread()->loopLevel() != level || runningPauses != pause)
            return false;
        if (!windows.contains(receiver))
            windows.append(receiver);
        return true;
    }

private:
    const int level;
    const int pause;
    QList<QPointer<QObject>> windows;
};

} // namespace

EventPump::EventPump(qint64 frameNanoseconds)
    : frame(frameNanoseconds)
{
}

bool EventPump::paintsNext() const
{
    return !sincePaint.isValid() || sincePaint.nsecsElapsed() >= frame;
}

void EventPump::letEventsRun()
{
    const QScopedValueRollback running(runningPauses, runningPauses + 1);
    if (paintsNext()) {
        QCoreApplication::processEvents();
        sincePaint.start();
        return;
    }
    const HeldPaints held;
    QCoreApplication::processEvents();
}

qint64 EventPump::screenFrameNanoseconds()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : defaultRefreshRate;
    return qint64(1e9 / rate);
}
