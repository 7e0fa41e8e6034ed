#pragma once

#include "Codepage950.h"
#include "NamedWidgets.h"
#include "frmGlyphCounter.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Entries of the log: the first three are resolved by the fixture database
// (as is 七 beside 刀), the others not.
namespace logEntries {
inline const QString kind1 = QString(QChar(0xF6A4)), kind2 = QString(QChar(0xF6A3)), open = QString(QChar(0xF6AE)),
                     close = QString(QChar(0xF6AF));
inline const QString sunMoon = u"日"_qs + kind1 + u"月"_qs;
inline const QString bracketed = open + u"木"_qs + kind1 + u"目"_qs + close;
inline const QString withQuote = u"a\""_qs + kind1 + u"b"_qs;
inline const QString fireEarth = u"火"_qs + kind1 + u"土"_qs;
inline const QString withComma = u"c,"_qs + kind2 + u"d"_qs;
// Plain characters: never sought, though a row of kind 5 has them.
inline const QString plain = u"金木"_qs;
// Entries that code page 950 cannot hold, kept in the companion file: 丨
// (U+4E28) beside 𠆢 (U+201A2) is resolved, 丨 beside 丨 not.
inline const QString linePerson = QString(QChar(0x4E28)) + kind1 + QString::fromUcs4(U"\U000201A2");
inline const QString lineLine = QString(QChar(0x4E28)) + kind1 + QString(QChar(0x4E28));
} // namespace logEntries

// A program folder whose main database resolves the entries above, and a
// Windows folder of its own; the window is opened on them and starts no
// program but records what it would start.
class GlyphCounterTest : public testing::Test {
protected:
    void SetUp() override;

    void openWindow();

    std::filesystem::path logFile() const { return std::filesystem::path(windows.path().toStdU16String()) / "usrglyf.txt"; }
    std::filesystem::path companionFile() const { return logFile().parent_path() / "usrglyf.utf8.txt"; }
    void writeLog(const QByteArray &bytes) const { write(logFile(), bytes); }
    QByteArray readLog() const { return read(logFile()); }
    static void write(const std::filesystem::path &file, const QByteArray &bytes);
    static QByteArray read(const std::filesystem::path &file);
    static QByteArray line(const QString &entry) { return '"' + codepage950::fromUnicode(entry) + "\"\r\n"; }

    template <class Child>
    Child *child(const QString &name) const
    {
        return namedWidgets::child<Child>(*window, name);
    }
    QString text(const QString &name) const { return namedWidgets::text(*window, name); }
    void click(const QString &name) const { namedWidgets::click(*window, name); }

    QTemporaryDir program;
    QTemporaryDir windows;
    bool appPathRegistered = true;
    bool programStarts = true;
    std::vector<ProgramCall> started;
    std::unique_ptr<frmGlyphCounter> window;
};
