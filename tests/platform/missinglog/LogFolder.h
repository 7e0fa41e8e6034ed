/*
 * Gives each test its own temporary folder, holding the code page 950 log usrglyf.txt and its
 * UTF-8 companion usrglyf.utf8.txt. Reads and writes go through QFile as raw bytes, so tests can
 * compare exact file contents.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

// A Windows folder of its own for one test, with the log file and its
// companion in it.
class LogFolder {
public:
    // The path goes through UTF-16, so non-ASCII folder names survive the conversion.
    std::filesystem::path path() const { return dir.path().toStdU16String(); }
    std::filesystem::path file() const { return path() / "usrglyf.txt"; }
    std::filesystem::path companion() const { return path() / "usrglyf.utf8.txt"; }

    void write(const QByteArray &bytes) const { write(file(), bytes); }
    QByteArray read() const { return read(file()); }

    static void write(const std::filesystem::path &file, const QByteArray &bytes)
    {
        QFile out(QString::fromStdU16String(file.u16string()));
        // When the file cannot be opened, write does nothing and reports nothing.
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    static QByteArray read(const std::filesystem::path &file)
    {
        QFile in(QString::fromStdU16String(file.u16string()));
        // "(missing)" lets a test tell an absent or unreadable file apart from an empty one.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

private:
    QTemporaryDir dir;
};
