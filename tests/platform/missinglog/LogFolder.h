#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

// A Windows folder of its own for one test, with the log file in it.
class LogFolder {
public:
    std::filesystem::path path() const { return dir.path().toStdU16String(); }
    std::filesystem::path file() const { return path() / "usrglyf.txt"; }

    void write(const QByteArray &bytes) const
    {
        QFile out(QString::fromStdU16String(file().u16string()));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    QByteArray read() const
    {
        QFile in(QString::fromStdU16String(file().u16string()));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

private:
    QTemporaryDir dir;
};
