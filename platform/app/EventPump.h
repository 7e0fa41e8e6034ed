#pragma once

#include <QElapsedTimer>

// Lets pending events run in the pauses of a long step (a tree load pausing
// every 50 rows), with the windows painted at most once per frame of the
// screen. Input, timers and posted work run at every pause; paints asked for
// within a frame of the last pause that painted wait for a later pause, or
// for the event loop once the step has ended. A load that pauses every few
// hundred microseconds so spends its time loading, not drawing states that
// no screen could show. One pump per step, whose first pause paints. Main
// thread only.
class EventPump
{
public:
    explicit EventPump(qint64 frameNanoseconds = screenFrameNanoseconds());

    // Whether the next pause paints: the first does, and any that comes a
    // frame or more after the last that did.
    bool paintsNext() const;
    void letEventsRun();

    // One frame of the primary screen.
    static qint64 screenFrameNanoseconds();

private:
    const qint64 frame;
    QElapsedTimer sincePaint;
};
