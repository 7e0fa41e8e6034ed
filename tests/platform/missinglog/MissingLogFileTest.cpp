/*
 * Tests missinglog's file format and file operations. parseEntries splits lines into quoted or
 * unquoted fields, and entryLine writes one quoted code page 950 line ending in CR LF. fits tells
 * whether an entry can go in the code page 950 log. encodingFor picks the log, the UTF-8
 * companion, or nothing. readEntries gives the log's entries followed by the companion's.
 * appendEntries adds only new entries, and removeEntries rewrites only what it drops from. Each
 * reports a lockedfile::Update result.
 */
#include "LogFolder.h"
#include "MissingLogFile.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// U+F6A4 joins two components side by side; Big5 8DF2 in the file.
const QString join = QString(QChar(0xF6A4));
const QString formula = u"木"_s + join + u"目"_s;
const QByteArray formulaBytes("\xA4\xEC\x8D\xF2\xA5\xD8");

// Each case names itself; PrintTo prints only that name, so gtest reports a failing case by its
// description rather than by raw bytes.
struct Reading {
    const char *name;
    QByteArray file;
    QStringList entries;
};

void PrintTo(const Reading &reading, std::ostream *os)
{
    *os << reading.name;
}

class LogReading : public testing::TestWithParam<Reading> {};

TEST_P(LogReading, GivesTheEntries)
{
    EXPECT_EQ(missinglog::parseEntries(GetParam().file), GetParam().entries);
}

// Rules in these cases: a line that starts with a quote after blanks and ends with a quote is one
// entry taken whole. For example, "\"say \"hi\"\"" gives say "hi". Otherwise fields split at
// commas: unquoted ones lose trailing blanks, text after a quoted field's closing quote is dropped
// up to the next comma, and empty fields hold no entry.
INSTANTIATE_TEST_SUITE_P(
    Files, LogReading,
    testing::Values(
        Reading{"lines in CR LF", "\"a\"\r\n\"" + formulaBytes + "\"\r\n", {u"a"_s, formula}},
        Reading{"empty file", "", {}},
        Reading{"last line without CR LF", "\"a\"\r\n\"b\"", {u"a"_s, u"b"_s}},
        Reading{"blank lines hold no entry", "\r\n\"a\"\r\n\r\n   \r\n\"b\"\r\n\r\n",
                {u"a"_s, u"b"_s}},
        Reading{"comma inside quotes", "\"a,b\"\r\n", {u"a,b"_s}},
        Reading{"blanks before a field are skipped, inside quotes kept", "  \t\" a \"\r\n",
                {u" a "_s}},
        Reading{"LF and lone CR end lines too", "\"a\"\n\"b\"\r\"c\"", {u"a"_s, u"b"_s, u"c"_s}},
        Reading{"unquoted fields end at a comma and lose trailing blanks", "a ,b\r\nc  \r\n",
                {u"a"_s, u"b"_s, u"c"_s}},
        Reading{"after a quoted field the rest up to a comma is dropped", "\"a\"xy,\"b\"zz\r\n",
                {u"a"_s, u"b"_s}},
        Reading{"a quote left open ends at the line break", "\"ab\r\n\"c\"\r\n",
                {u"ab"_s, u"c"_s}},
        Reading{"empty quotes hold no entry", "\"\"\r\n\"a\"\r\n", {u"a"_s}},
        Reading{"a line in quotes is read whole, quotes inside kept", "\"say \"hi\"\"\r\n\"a\"b\"",
                {u"say \"hi\""_s, u"a\"b"_s}},
        Reading{"a line in quotes is one entry, commas and quotes inside it", "  \"a\",\"b\"\r\n",
                {u"a\",\"b"_s}},
        Reading{"a lone quote holds no entry", "\"\r\n\"a\"\r\n", {u"a"_s}},
        Reading{"a quoted field after another field is cut at its quote", "x,\"a\"b\"\r\n",
                {u"x"_s, u"a"_s}}));

TEST(LogFormat, EntryLineIsQuotedCodePage950WithCrLf)
{
    // Round trip: the comma in "x, y" lies inside the quotes, so parsing gives back one entry.
    EXPECT_EQ(missinglog::entryLine(formula), "\"" + formulaBytes + "\"\r\n");
    EXPECT_EQ(missinglog::parseEntries(missinglog::entryLine(u"x, y"_s)), QStringList{u"x, y"_s});
}

class Unfit : public testing::TestWithParam<QString> {};

TEST_P(Unfit, EntriesTheFileCannotHold)
{
    EXPECT_FALSE(missinglog::fits(GetParam()));
}

// The empty entry, a quote, CR and LF cannot go in any line. "zoë" and 𠀀 lack code page 950 forms.
INSTANTIATE_TEST_SUITE_P(Entries, Unfit,
                         testing::Values(u""_s, u"a\"b"_s, u"a\rb"_s, u"a\nb"_s,
                                         u"zoë"_s, u"𠀀"_s));

TEST(LogFormat, FormulasCommasAndBlanksFit)
{
    EXPECT_TRUE(missinglog::fits(formula));
    EXPECT_TRUE(missinglog::fits(u"a, b"_s));
    EXPECT_TRUE(missinglog::fits(u" spaced "_s));
}

TEST(LogFile, MissingFileIsEmptyAndAnUnreadableOneFails)
{
    LogFolder folder;
    // A missing file reads as an empty list. A folder in the file's place gives nullopt, and an
    // append there reports ReadFailed.
    EXPECT_EQ(missinglog::readEntries(folder.file()), QStringList());
    std::filesystem::create_directory(folder.file()); // a folder in the file's place
    EXPECT_EQ(missinglog::readEntries(folder.file()), std::nullopt);
    EXPECT_EQ(missinglog::appendEntries(folder.file(), {u"a"_s}), lockedfile::Update::ReadFailed);
}

TEST(LogFile, AppendKeepsTheFileBytesAndAddsOnlyNewEntries)
{
    LogFolder folder;
    // The existing last line has no CR LF, so the append first adds "\r\n" and then writes only
    // "d". Here "b" is already present, the second "d" is a duplicate, and q"q fits nowhere. The
    // second append finds nothing new, so it reports Unchanged and creates no companion.
    const QByteArray before("\"a\"\r\n  \"b\"xyz\r\n\"c\"");
    folder.write(before);
    EXPECT_EQ(missinglog::appendEntries(folder.file(), {u"b"_s, u"d"_s, u"d"_s, u"q\"q"_s}),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), before + "\r\n\"d\"\r\n");
    EXPECT_EQ(missinglog::appendEntries(folder.file(), {u"a"_s, u"q\"q"_s}),
              lockedfile::Update::Unchanged);
    EXPECT_EQ(folder.read(), before + "\r\n\"d\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.companion()));
}

TEST(LogFile, RemoveRewritesTheEntriesLeftInOrder)
{
    LogFolder folder;
    folder.write("\"a\"\r\n\"b\"\r\n\"c\"");
    // The predicate keeps an entry when it returns true. Dropping nothing leaves the bytes as they
    // were and reports Unchanged; dropping everything leaves an empty file and reports Written.
    EXPECT_EQ(missinglog::removeEntries(folder.file(), [](const QString &e) { return e != "b"; }),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "\"a\"\r\n\"c\"\r\n");
    // Nothing dropped: the file keeps its bytes.
    EXPECT_EQ(missinglog::removeEntries(folder.file(), [](const QString &) { return true; }),
              lockedfile::Update::Unchanged);
    EXPECT_EQ(folder.read(), "\"a\"\r\n\"c\"\r\n");
    // Everything dropped: the file stays, empty.
    EXPECT_EQ(missinglog::removeEntries(folder.file(), [](const QString &) { return false; }),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "");
}

TEST(LogFile, RemoveKeepsTheBytesOfTheLinesLeft)
{
    LogFolder folder;
    // Big5 FF FE maps to no character: re-encoding the entry would change it.
    folder.write("\"a\"\n  \"b\"xyz\r\n\r\n\"q\"q\"\r\n\"\xFF\xFE\"\r\"drop\"\r\n\"c\"");
    EXPECT_EQ(missinglog::removeEntries(folder.file(), [](const QString &e) { return e != "drop"; }),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "\"a\"\n  \"b\"xyz\r\n\"q\"q\"\r\n\"\xFF\xFE\"\r\"c\"\r\n");
}

TEST(LogFile, RemoveKeepsTheBytesOfAnEntryLeftOnALineThatLosesAnother)
{
    LogFolder folder;
    // 七 U+F6A4 刀 (Big5 A443 8DF2 A44D), then an entry whose A4 is a lead
    // byte without its trail byte: it maps to nothing and must stay A4.
    const QByteArray resolved("\xA4\x43\x8D\xF2\xA4\x4D");
    // The first line holds two entries, and the other two lines hold two each, six in all. Once a
    // line loses an entry, each remaining entry is rewritten quoted on its own CR LF line with its
    // original bytes. Text after a closing quote, such as the trailing q, is dropped.
    folder.write(resolved + ",kept\xA4 entry\r\n\"x\",\"y\xFF\xFE\"q\r\nz\xA4,\"drop\"");
    const QStringList entries = *missinglog::readEntries(folder.file());
    ASSERT_EQ(entries.size(), 6);
    const QString dropped = u"七"_s + join + u"刀"_s;
    EXPECT_EQ(entries[0], dropped);
    EXPECT_EQ(missinglog::removeEntries(folder.file(),
                                        [&](const QString &e) { return e != dropped && e != u"x"_s && e != u"drop"_s; }),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "\"kept\xA4 entry\"\r\n\"y\xFF\xFE\"\r\n\"z\xA4\"\r\n");
    // Reading back gives the same strings as before, so the bytes that map to no character came
    // through unchanged.
    EXPECT_EQ(missinglog::readEntries(folder.file()), (QStringList{entries[1], entries[3], entries[4]}));
}

// Components that code page 950 lacks: 丨 (U+4E28) and 𠆢 (U+201A2, beyond
// the BMP).
const QString line = QString(QChar(0x4E28));
const QString person = QString::fromUcs4(U"\U000201A2");
const QString lineFormula = line + join + u"木"_s;
const QString personFormula = person + join + u"木"_s;

struct Placing {
    QString entry;
    // nullopt means the entry belongs in neither file.
    std::optional<missinglog::Encoding> file;
};

void PrintTo(const Placing &placing, std::ostream *os)
{
    *os << placing.entry.toStdString();
}

class LogPlacing : public testing::TestWithParam<Placing> {};

TEST_P(LogPlacing, EntriesGoToTheLogTheCompanionOrNowhere)
{
    EXPECT_EQ(missinglog::encodingFor(GetParam().entry), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LogPlacing,
    testing::Values(Placing{formula, missinglog::Encoding::Codepage950},
                    Placing{lineFormula, missinglog::Encoding::Utf8},
                    Placing{personFormula, missinglog::Encoding::Utf8},
                    Placing{u"zoë"_s, missinglog::Encoding::Utf8},
                    Placing{u"a\"b"_s, std::nullopt}, Placing{u"a\nb"_s, std::nullopt},
                    Placing{u""_s, std::nullopt},
                    Placing{u"a"_s + QChar(0xD840) + join + u"b"_s, std::nullopt})); // a lone surrogate

TEST(LogFile, EntriesCodePage950LacksGoToTheCompanionInUtf8)
{
    LogFolder folder;
    folder.write("\"a\"\r\n");
    // The formula goes to the log, the two formulas with components outside code page 950 go to
    // the companion, and q"q goes nowhere. readEntries lists the log's entries before the
    // companion's.
    EXPECT_EQ(missinglog::appendEntries(folder.file(), {lineFormula, formula, personFormula, u"q\"q"_s}),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "\"a\"\r\n\"" + formulaBytes + "\"\r\n");
    const QByteArray companion = '"' + lineFormula.toUtf8() + "\"\r\n\"" + personFormula.toUtf8() + "\"\r\n";
    EXPECT_EQ(LogFolder::read(folder.companion()), companion);
    EXPECT_EQ(missinglog::readEntries(folder.file()), (QStringList{u"a"_s, formula, lineFormula, personFormula}));

    // An entry of either file is in the log once.
    EXPECT_EQ(missinglog::appendEntries(folder.file(), {personFormula, u"a"_s}), lockedfile::Update::Unchanged);
    EXPECT_EQ(LogFolder::read(folder.companion()), companion);
}

TEST(LogFile, RemoveWorksOnBothFilesAndLeavesAnUntouchedOneAlone)
{
    LogFolder folder;
    folder.write("\"a\"\r\n\"b\"\r\n");
    // A byte order mark an editor put in is no part of the first entry.
    LogFolder::write(folder.companion(), "\xEF\xBB\xBF\"" + lineFormula.toUtf8() + "\"\r\n\"" + personFormula.toUtf8() + "\"");
    EXPECT_EQ(missinglog::readEntries(folder.file()), (QStringList{u"a"_s, u"b"_s, lineFormula, personFormula}));

    EXPECT_EQ(missinglog::removeEntries(folder.file(), [&](const QString &e) { return e != lineFormula; }),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "\"a\"\r\n\"b\"\r\n");
    EXPECT_EQ(LogFolder::read(folder.companion()), '"' + personFormula.toUtf8() + "\"\r\n");

    EXPECT_EQ(missinglog::removeEntries(folder.file(), [&](const QString &e) { return e != u"b"_s; }),
              lockedfile::Update::Written);
    EXPECT_EQ(folder.read(), "\"a\"\r\n");
    EXPECT_EQ(LogFolder::read(folder.companion()), '"' + personFormula.toUtf8() + "\"\r\n");
}

TEST(LogFile, AnUnreadableCompanionFailsTheLogAndLeavesTheFileAlone)
{
    LogFolder folder;
    folder.write("\"a\"\r\n");
    // A folder in the companion's place makes the whole log unreadable. Even "b", which would go
    // to the code page 950 file, is not appended, and that file keeps its bytes.
    std::filesystem::create_directory(folder.companion());
    EXPECT_EQ(missinglog::readEntries(folder.file()), std::nullopt);
    EXPECT_EQ(missinglog::appendEntries(folder.file(), {u"b"_s}), lockedfile::Update::ReadFailed);
    EXPECT_EQ(folder.read(), "\"a\"\r\n");
}

} // namespace
