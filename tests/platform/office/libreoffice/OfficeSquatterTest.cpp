// An office of our own started while another local user watches the process
// list and takes every name of the office's it can: the pipe named on the
// office's command line, and the office's own single-instance pipe in /tmp
// once it is free (as between the two starts of a fresh profile). The
// office starts all the same, and nobody else reaches it.
#include "HeadlessOffice.h"
#include "OfficeProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using office::libreoffice::HeadlessOffice;

namespace {

struct Report {
    int namesSeen = 0;      // pipe names read from an office's command line
    int pipesTaken = 0;     // of those, bound by the watcher
    int pipesReached = 0;   // of those, connected to by the watcher
    int officeNamesTaken = 0; // single-instance pipe names bound once free
};

// A socket at the path, or -1 with errno; world-connectable when bound.
int socketAt(const std::string &path, bool bind)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto *target = reinterpret_cast<const sockaddr *>(&address);
    if (bind ? ::bind(fd, target, sizeof(address)) != 0 || listen(fd, 4) != 0 || chmod(path.c_str(), 0777) != 0
             : ::connect(fd, target, sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The paths of the Unix sockets the process has open.
std::set<std::string> socketPaths(pid_t pid)
{
    std::set<QByteArray> inodes;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        char target[64]{};
        const QByteArray link = (fds + u'/' + fd).toUtf8();
        const ssize_t size = readlink(link.constData(), target, sizeof target - 1);
        const QByteArray name(target, size > 0 ? size : 0);
        if (name.startsWith("socket:["))
            inodes.insert(name.mid(8).chopped(1));
    }
    std::set<std::string> paths;
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return paths;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && inodes.count(fields[6]))
            paths.insert(fields[7].toStdString());
    }
    return paths;
}

// Tells the watcher, line by line, the single-instance pipes of the offices
// this process starts (the watcher cannot tell them from other users'
// offices, which it must leave alone), until `done`.
void inform(int watcher, const std::atomic<bool> &done)
{
    std::set<std::string> told;
    while (!done) {
        for (const pid_t pid : office::libreoffice::officeProcess::started())
            for (const std::string &path : socketPaths(pid))
                if (path.find("SingleOfficeIPC_") != std::string::npos && told.insert(path).second)
                    (void)!write(watcher, (path + "\n").c_str(), path.size() + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The parent of the process, from its status line.
pid_t parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    return pid_t(line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toInt());
}

// The watcher's loop, as another user, until `control` is closed. It looks
// only at the offices of the test process `test` (other users' offices on
// this machine are left alone).
Report watch(int control, int officePipes, const std::string &prefix, pid_t test)
{
    Report report;
    std::set<std::string> pipes, officeNames, taken;
    std::vector<std::string> bound;
    const auto take = [&](const std::string &path) {
        const bool took = socketAt(path, true) >= 0;
        if (took)
            bound.push_back(path);
        return took;
    };
    QByteArray told;
    pollfd events[2]{{control, POLLIN, 0}, {officePipes, POLLIN, 0}};
    for (;;) {
        poll(events, 2, 20);
        if (events[0].revents)
            break;
        if (events[1].revents & POLLIN) {
            char buffer[4096];
            const ssize_t got = read(officePipes, buffer, sizeof buffer);
            told.append(buffer, got > 0 ? got : 0);
            while (told.contains('\n')) {
                officeNames.insert(told.left(told.indexOf('\n')).toStdString());
                told.remove(0, told.indexOf('\n') + 1);
            }
        }
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
            if (parentOf(pid) != test)
                continue;
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &argument : cmdline.readAll().split('\0')) {
                const QByteArray key = "--accept=pipe,name=";
                if (!argument.startsWith(key))
                    continue;
                const std::string name = argument.mid(key.size()).split(';').front().toStdString();
                if (!pipes.insert(name).second)
                    continue;
                ++report.namesSeen;
                report.pipesTaken += take(prefix + name);
                report.pipesTaken += take(prefix + name.substr(0, name.find('/')));
                report.pipesReached += socketAt(prefix + name, false) >= 0;
            }
        }
        for (const std::string &path : officeNames)
            if (!taken.count(path) && take(path)) {
                taken.insert(path);
                ++report.officeNamesTaken;
            }
    }
    for (const std::string &path : bound)
        unlink(path.c_str());
    return report;
}

TEST(OfficeSquatter, NeitherTakesTheOfficesPipesNorStopsItsStart)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // A fresh profile: the office starts twice.
    QTemporaryDir cache;
    setenv("XDG_CACHE_HOME", cache.path().toUtf8().constData(), 1);
    const std::string prefix = "/tmp/OSL_PIPE_" + std::to_string(geteuid()) + "_";
    int control[2], results[2], officePipes[2];
    ASSERT_EQ(pipe(control), 0);
    ASSERT_EQ(pipe(results), 0);
    ASSERT_EQ(pipe(officePipes), 0);
    const pid_t test = getpid();
    const pid_t watcher = fork();
    if (watcher == 0) {
        close(control[1]);
        const uid_t nobody = 65534;
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(1);
        const Report report = watch(control[0], officePipes[0], prefix, test);
        (void)!write(results[1], &report, sizeof report);
        _exit(0);
    }
    close(control[0]);
    close(results[1]);
    close(officePipes[0]);
    std::atomic<bool> done{false};
    std::thread informer(inform, officePipes[1], std::cref(done));

    {
        std::unique_ptr<HeadlessOffice> office;
        EXPECT_NO_THROW(office = std::make_unique<HeadlessOffice>());
        EXPECT_TRUE(office && office->desktop().is());
    }
    done = true;
    informer.join();
    close(officePipes[1]);

    close(control[1]);
    Report report;
    ASSERT_EQ(read(results[0], &report, sizeof report), ssize_t(sizeof report));
    close(results[0]);
    waitpid(watcher, nullptr, 0);
    EXPECT_GE(report.namesSeen, 1) << "the watcher saw the office's command line";
    EXPECT_EQ(report.pipesTaken, 0);
    EXPECT_EQ(report.pipesReached, 0);
    std::cout << "single-instance pipe names taken by the watcher once free: " << report.officeNamesTaken << "\n";
}

} // namespace
