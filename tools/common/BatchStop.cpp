/*
 * Lets a Pause key press or the close box interrupt a running batch. An application-wide event
 * filter catches the key before the focused control. askToStop records the answer in
 * StopRequested. start and finish bracket the batch and decide whether the key and the close box
 * act at all.
 */
#include "BatchStop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

BatchStop::BatchStop(QWidget &window, QString question, QString title)
    : QObject(&window)
    , m_window(window)
    , m_question(std::move(question))
    , m_title(std::move(title))
{
    // Key presses reach the application's filters before any widget.
    qApp->installEventFilter(this);
}

void BatchStop::start()
{
    StopRequested = false;
    BatchRunning = true;
}

void BatchStop::finish()
{
    BatchRunning = false;
}

void BatchStop::askToStop()
{
    StopRequested = QMessageBox::question(&m_window, m_title, m_question, QMessageBox::Yes | QMessageBox::No)
                    == QMessageBox::Yes;
}

bool BatchStop::holdClose(QCloseEvent &event)
{
    if (!BatchRunning)
        return false;
    // Ignoring the event keeps the window open while the batch is still running.
    event.ignore();
    askToStop();
    // Only a Yes marks the window to close once the batch has returned.
    m_closeAfterBatch = StopRequested;
    return true;
}

bool BatchStop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !BatchRunning)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sees events for every widget in the application, so key presses in other windows
    // pass through untouched.
    if (!widget || widget->window() != &m_window)
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Pause)
        return false;
    askToStop();
    // Returning true consumes Pause, so the focused control never receives it.
    return true;
}
