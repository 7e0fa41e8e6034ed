#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <sys/types.h>
#include <thread>
#include <vector>

// A process as /proc/PID/stat gives it: "pid (comm) state ppid ...".
struct ProcessStat {
    QByteArray name;
    char state = 0;
    pid_t parent = 0;
};

inline ProcessStat processStat(const QString &folder)
{
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (open < 0 || rest.size() < 2)
        return {};
    return {line.mid(open + 1, close - open - 1), rest[0].isEmpty() ? char(0) : rest[0][0], pid_t(rest[1].toInt())};
}

// The glyphoffice programs the office started and keeps.
inline std::vector<pid_t> helpersOf(pid_t office)
{
    std::vector<pid_t> helpers;
    for (QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot); processes.hasNext();) {
        const ProcessStat stat = processStat(processes.next());
        if (stat.parent == office && stat.name == "glyphoffice" && stat.state != 'Z')
            helpers.push_back(pid_t(processes.fileName().toInt()));
    }
    return helpers;
}

// Whether the process is gone (or a zombie nobody collected yet), waiting for
// it at most the patience.
inline bool processEnds(pid_t process, std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const ProcessStat stat = processStat(QStringLiteral("/proc/%1").arg(process));
        if (stat.name.isEmpty() || stat.state == 'Z')
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
