#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <sys/types.h>
#include <thread>

// Whether a glyphoffice that the office started still runs: a process of
// that name whose parent is the office, or one the office has forked and not
// yet turned into it.
inline bool helperRunning(pid_t office)
{
    for (QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot); processes.hasNext();) {
        QFile stat(processes.next() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        // A child between its fork and its exec still bears the office's name.
        const QByteArray name = line.mid(open + 1, close - open - 1);
        if ((name == "glyphoffice" || name == "soffice.bin") && rest.size() > 1 && rest[1].toInt() == office)
            return true;
    }
    return false;
}

// Waits until no glyphoffice of the office runs, for at most a minute.
inline void waitForHelpers(pid_t office)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (helperRunning(office) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
