#pragma once

#include <QGuiApplication>

// The hourglass pointer for as long as the object lives, also when an engine
// error ends the step early. Objects nest: each restores what it set. Main
// thread only.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // The normal pointer while pending events run, then the hourglass again.
    void showNormal() { QGuiApplication::changeOverrideCursor(Qt::ArrowCursor); }
    void showBusy() { QGuiApplication::changeOverrideCursor(Qt::WaitCursor); }
};
