#pragma once

#include <QObject>
#include <QString>

class QCloseEvent;
class QWidget;

// How a batch of a batch tool is stopped: the window sees key presses before
// its controls, and Pause/Break while a batch runs asks whether to stop. The
// answer sets StopRequested (a No withdraws an earlier Yes that no loop has
// seen yet); the batch tests it at its own points. Outside a batch the key
// does nothing. Main thread only.
class BatchStop : public QObject
{
    Q_OBJECT

public:
    BatchStop(QWidget &window, QString question, QString title);

    bool BatchRunning = false;
    bool StopRequested = false;

    // Starts a batch: running, no stop asked for.
    void start();
    void finish();

    // Asks the stop question (Yes and No buttons) now: the Pause/Break
    // handler, and the close box during a batch.
    void askToStop();

    // The close box during a batch: asks to stop and keeps the window open
    // (true); after a Yes, closeAfterBatch() tells the batch command to
    // close the window once the batch has ended. False outside a batch.
    bool holdClose(QCloseEvent &event);
    bool closeAfterBatch() const { return m_closeAfterBatch; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QString m_question;
    QString m_title;
    bool m_closeAfterBatch = false;
};
