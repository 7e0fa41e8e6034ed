#pragma once

#include <QString>

#include <functional>

// How a batch tool's document work reports its progress: the status line it
// reads and writes, and the pump that lets pending events run (the stop
// question among them).
struct BatchProgress {
    std::function<QString()> status;
    std::function<void(const QString &)> setStatus;
    std::function<void()> pump;
};
