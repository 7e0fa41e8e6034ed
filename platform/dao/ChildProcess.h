#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace dao {

// Why a child process ended without an answer: it crashed, was stopped
// for sending nothing, or quit. Raised by runInChildProcess.
class ChildProcessFailure : public std::runtime_error
{
public:
    explicit ChildProcessFailure(const QString &reason);

    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// A job that answers with bytes. It calls heartbeat now and then to show it
// is still at work; heartbeat is cheap, and may be called often.
using ChildJob = std::function<QByteArray(const std::function<void()> &heartbeat)>;

// Runs job in a child process made with fork(), so that a crash or an
// endless loop in it costs the job, not the program: the job's bytes come
// back through a pipe, and an EngineError it raises comes back as the same
// error (any other exception as EngineError -1). A child that sends nothing,
// neither heartbeat nor answer, for stallLimit is killed. The child writes
// nothing to the program's stdout or stderr, and ends without running the
// program's exit handlers.
//
// Raises ChildProcessFailure when the child ends without an answer.
QByteArray runInChildProcess(const ChildJob &job, std::chrono::milliseconds stallLimit);

} // namespace dao
