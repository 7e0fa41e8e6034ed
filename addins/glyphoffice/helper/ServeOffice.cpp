#include "ServeOffice.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace glyphoffice {

namespace {

// What the program answers when a run has ended.
constexpr char RunEnded[] = "ended\n";

// The next line of the standard input, without its end; false at the input's end.
bool readLine(QByteArray& pending, QByteArray& line)
{
    for (;;) {
        if (const qsizetype end = pending.indexOf('\n'); end >= 0) {
            line = pending.left(end);
            pending.remove(0, end + 1);
            return true;
        }
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        pending.append(buffer, got);
    }
}

// The office has gone: the input's reading ends, and so does a dialog
// waiting for an answer (its run then fails on its next call to the office).
void officeGone()
{
    ::shutdown(STDIN_FILENO, SHUT_RD);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

void answerRunEnded()
{
    for (ssize_t sent = 0; sent < ssize_t(sizeof RunEnded - 1);) {
        const ssize_t wrote = ::send(STDIN_FILENO, RunEnded + sent, sizeof RunEnded - 1 - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        sent += wrote;
    }
}

} // namespace

void serveOffice(const ServeCommand& command, const std::function<void(ToolItemRunner&)>& prepare,
                 const std::function<void(ToolItemRunner&, const ToolItemCommand&)>& run)
{
    ToolItemRunner runner(command.socket, officeGone);
    prepare(runner);
    QByteArray pending;
    for (QByteArray line; readLine(pending, line);) {
        if (const auto item = ToolItemCommand::parseRequest(command.socket, line))
            run(runner, *item);
        answerRunEnded();
    }
}

} // namespace glyphoffice
