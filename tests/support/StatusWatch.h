#pragma once

#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// Runs `act` once, at the first moment during a batch when the status line
// shows text that holds `part`; records every status line shown meanwhile.
// It looks whenever the batch lets pending events run.
class StatusWatch {
public:
    StatusWatch(QLabel &status, QString part = {}, std::function<void()> act = {})
    {
        QObject::connect(&timer, &QTimer::timeout, [this, &status, part, act] {
            if (seen.isEmpty() || seen.constLast() != status.text())
                seen.append(status.text());
            if (act && !done && !part.isEmpty() && status.text().contains(part)) {
                done = true;
                act();
            }
        });
        timer.start(0);
    }

    QStringList seen;

private:
    QTimer timer;
    bool done = false;
};
