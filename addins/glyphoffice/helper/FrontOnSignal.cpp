/*
 * Turns SIGUSR1 into raising the active modal window. The handler only writes one byte into a
 * socket pair, and a notifier on the other end reads it on the main thread's event loop, where
 * widgets may be touched. A process without a QApplication sets none of this up.
 */
#include "FrontOnSignal.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void bringToFront()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void bringToFrontOnSignal()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        if (::read(signalPipe[0], &byte, 1) == 1)
            bringToFront();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}
