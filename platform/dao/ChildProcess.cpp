/*
 * Runs a job in a forked child and collects its result through a pipe. The parent reads until the
 * pipe closes and treats a silence longer than stallLimit as a stall; Child kills and reaps the
 * process whenever the parent leaves early. answerOf then separates heartbeats, tag and message
 * and, with the wait status, turns them into the answer, the child's EngineError or a
 * ChildProcessFailure.
 */
#include "ChildProcess.h"

#include "EngineError.h"

#include <QDataStream>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dao {
namespace {

// The child writes heartbeats, one byte each, then its tag and its message:
// the answer's bytes up to the end of the pipe (whole only when the child
// then exits with 0), or an error as a QDataStream of number and description.
constexpr char heartbeatByte = 'h';
constexpr char answerTag = 'a';
constexpr char errorTag = 'e';
// The child sends at most one heartbeat per 100 ms, however often the job calls heartbeat.
constexpr std::chrono::milliseconds heartbeatInterval(100);
constexpr size_t readChunk = 256 * 1024;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    // Sets -1 after closing so the destructor does not close the descriptor twice.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// The child until it is reaped; killed first when it has to be.
class Child
{
public:
    explicit Child(pid_t pid)
        : m_pid(pid)
    {
    }
    // A live pid remains here only when the parent leaves before wait, for instance after receive
    // throws on a stall: the child is then killed and reaped, leaving no zombie.
    ~Child()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // The wait status.
    int wait()
    {
        int status = 0;
        // Retries when a signal interrupts waitpid.
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid;
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        // Interrupted writes are retried, and partial ones continue from the unwritten rest.
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes = bytes.sliced(written);
    }
    return true;
}

[[noreturn]] void runChild(int fd, const ChildJob &job)
{
    // A crash leaves no core file in the program's folder.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
    }
    // Starting one interval back makes the first heartbeat call write at once.
    auto lastBeat = std::chrono::steady_clock::now() - heartbeatInterval;
    const std::function<void()> heartbeat = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastBeat < heartbeatInterval)
            return;
        lastBeat = now;
        writeAll(fd, QByteArrayView(&heartbeatByte, 1));
    };
    QByteArray error;
    QDataStream out(&error, QIODevice::WriteOnly);
    try {
        const QByteArray answer = job(heartbeat);
        // No exit handlers: they belong to the program, which goes on.
        ::_exit(writeAll(fd, QByteArrayView(&answerTag, 1)) && writeAll(fd, answer) ? 0 : 1);
    } catch (const EngineError &engineError) {
        // The error is serialized here and sent, tagged, after the try, with exit status 0 when
        // all of it is written.
        out << qint32(engineError.Number()) << engineError.Description();
    } catch (const std::exception &otherError) {
        out << qint32(-1) << QString::fromLocal8Bit(otherError.what());
    }
    ::_exit(writeAll(fd, QByteArrayView(&errorTag, 1)) && writeAll(fd, error) ? 0 : 1);
}

// Everything the child sends, until it closes the pipe.
QByteArray receive(int fd, std::chrono::milliseconds stallLimit)
{
    QByteArray received;
    std::vector<char> chunk(readChunk);
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        // The timeout restarts after each read, so stallLimit bounds each silence, not the whole
        // run.
        const int count = ::poll(&ready, 1, int(stallLimit.count()));
        if (count == 0)
            throw ChildProcessFailure(QStringLiteral("it sent nothing for %1 ms").arg(stallLimit.count()));
        if (count < 0 && errno != EINTR)
            throw ChildProcessFailure(systemError());
        if (count < 0)
            continue;
        const ssize_t bytes = ::read(fd, chunk.data(), chunk.size());
        // End of file: no write end remains open.
        if (bytes == 0)
            return received;
        if (bytes > 0)
            received.append(chunk.data(), bytes);
        else if (errno != EINTR)
            throw ChildProcessFailure(systemError());
    }
}

QString endOf(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("it crashed (signal %1, %2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    return QStringLiteral("it ended without an answer (exit status %1)").arg(WEXITSTATUS(status));
}

// The answer in what the child sent; raises its error.
QByteArray answerOf(QByteArray received, int status)
{
    qsizetype heartbeats = 0;
    while (heartbeats < received.size() && received[heartbeats] == heartbeatByte)
        ++heartbeats;
    // The first byte after the heartbeats is the tag, or NUL when only heartbeats came: "hha..."
    // gives 2 heartbeats and tag 'a', and 3 bytes are removed.
    const char tag = heartbeats < received.size() ? received[heartbeats] : '\0';
    received.remove(0, heartbeats + 1);
    // An answer counts only after exit status 0, so one cut off by a crash while writing is
    // refused.
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (exitedWell && tag == answerTag)
        return received;
    if (exitedWell && tag == errorTag) {
        QDataStream in(received);
        qint32 number = 0;
        QString description;
        in >> number >> description;
        // An error that does not deserialize falls through to ChildProcessFailure.
        if (in.status() == QDataStream::Ok)
            throw EngineError(number, description);
    }
    throw ChildProcessFailure(endOf(status));
}

} // namespace

ChildProcessFailure::ChildProcessFailure(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{
}

QByteArray runInChildProcess(const ChildJob &job, std::chrono::milliseconds stallLimit)
{
    int ends[2];
    // O_CLOEXEC keeps the pipe out of programs started later with exec.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw ChildProcessFailure(QStringLiteral("it could not be started (%1)").arg(systemError()));
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw ChildProcessFailure(QStringLiteral("it could not be started (%1)").arg(systemError()));
    if (pid == 0) {
        readEnd.close();
        // runChild never returns, so the child never reaches the parent's code.
        runChild(writeEnd.get(), job);
    }
    writeEnd.close(); // the child's end: the pipe closes when the child ends
    Child child(pid);
    QByteArray received = receive(readEnd.get(), stallLimit);
    // The wait status is read only after end of file, once the child has finished.
    return answerOf(std::move(received), child.wait());
}

} // namespace dao
