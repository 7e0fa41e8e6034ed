#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>

// A temporary folder of its own for one test, with the settings file in it.
class ProfileFolder {
public:
    std::filesystem::path path() const { return dir.path().toStdU16String(); }
    std::filesystem::path file() const { return path() / "glyphkeep.ini"; }

    void write(const QByteArray &bytes) const
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    QByteArray read() const
    {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir;
};

// A table of cases, each run in a folder of its own.
template <class Case>
class ProfileCases : public testing::TestWithParam<Case> {
protected:
    ProfileFolder folder;
};

// File bytes from a literal that may hold NUL bytes.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toPercentEncoding(" []=;").toStdString() << '"';
}
