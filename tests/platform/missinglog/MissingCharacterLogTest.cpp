/*
 * Tests MissingCharacterLog over a LogFolder. startRun begins a run, and ensureLoaded reads the
 * log only once per run. add records an entry for the run and marks the list changed.
 * SaveMissingLog merges the list with the files as they are at save time: entries that fit code
 * page 950 go to the log, others go to the UTF-8 companion, and those neither can hold are counted
 * as unwritable. A successful save empties the list and clears loaded and changed.
 */
#include "LogFolder.h"
#include "MissingCharacterLog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RunLog : public testing::Test {
protected:
    LogFolder folder;
    // folder is declared first, so it is built before log takes its path.
    MissingCharacterLog log{folder.path()};
};

TEST_F(RunLog, UnresolvedFormulaIsLoggedOnceAndFoundAgainInTheRun)
{
    log.startRun();
    EXPECT_TRUE(log.ensureLoaded());
    EXPECT_TRUE(log.loaded());
    EXPECT_EQ(log.count(), 0);
    EXPECT_FALSE(log.IsInMissingLog(u"a"_s));
    log.add(u"a"_s);
    EXPECT_TRUE(log.changed());
    EXPECT_TRUE(log.IsInMissingLog(u"a"_s));
    // Lookup is exact: after adding "a", "A" is not found.
    EXPECT_FALSE(log.IsInMissingLog(u"A"_s));
    const MissingCharacterLog::SaveResult result = log.SaveMissingLog();
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.unwritable, 0);
    EXPECT_EQ(folder.read(), "\"a\"\r\n");
    // After a save, count, loaded and changed are all reset, so the next lookup needs a fresh
    // load.
    EXPECT_EQ(log.count(), 0);
    EXPECT_FALSE(log.loaded());
    EXPECT_FALSE(log.changed());
}

TEST_F(RunLog, ALogOf120EntriesLoadsAndSavesBackByteForByte)
{
    QByteArray file;
    // 120 lines "entry 1" to "entry 120", each ending in CR LF. The save may only append the one
    // new line after these bytes.
    for (int i = 1; i <= 120; ++i)
        file += "\"entry " + QByteArray::number(i) + "\"\r\n";
    folder.write(file);
    log.startRun();
    ASSERT_TRUE(log.ensureLoaded());
    ASSERT_EQ(log.count(), 120);
    EXPECT_EQ(log.items().at(119), u"entry 120"_s);
    EXPECT_TRUE(log.IsInMissingLog(u"entry 77"_s));
    log.add(u"new"_s);
    ASSERT_TRUE(log.SaveMissingLog().saved);
    EXPECT_EQ(folder.read(), file + "\"new\"\r\n");
}

TEST_F(RunLog, SaveKeepsWhatOtherProgramsDidMeanwhile)
{
    folder.write("\"old\"\r\n\"resolved\"\r\n");
    log.startRun();
    log.ensureLoaded();
    log.add(u"mine"_s);
    log.add(u"theirs"_s);
    // The log viewer drops a resolved entry, another office program adds one.
    folder.write("\"old\"\r\n\"theirs\"\r\n");
    ASSERT_TRUE(log.SaveMissingLog().saved);
    EXPECT_EQ(folder.read(), "\"old\"\r\n\"theirs\"\r\n\"mine\"\r\n");
}

TEST_F(RunLog, EntriesTheFileCannotHoldAreCountedNotWritten)
{
    log.startRun();
    log.ensureLoaded();
    // The entry with quotes fits neither file, so unwritable is 1. "zoë" is written to the
    // companion, and all three entries stay found for the rest of the run.
    log.add(u"say \"hi\""_s);
    log.add(u"zoë"_s);
    log.add(u"ok"_s);
    EXPECT_TRUE(log.IsInMissingLog(u"zoë"_s)); // not asked again in this run
    const MissingCharacterLog::SaveResult result = log.SaveMissingLog();
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.unwritable, 1); // the quote; "zoë" goes to the companion
    EXPECT_EQ(folder.read(), "\"ok\"\r\n");
    EXPECT_EQ(LogFolder::read(folder.companion()), "\"zo\xC3\xAB\"\r\n");
}

TEST_F(RunLog, EntriesOfTheCompanionAreNeverAskedAgain)
{
    // 丨 (U+4E28) and 𠆢 (U+201A2) are no Big5 characters.
    const QString join = QString(QChar(0xF6A4));
    const QString lineFormula = QString(QChar(0x4E28)) + join + u"木"_s;
    const QString personFormula = QString::fromUcs4(U"\U000201A2") + join + u"木"_s;
    log.startRun();
    log.ensureLoaded();
    log.add(lineFormula);
    log.add(personFormula);
    const MissingCharacterLog::SaveResult result = log.SaveMissingLog();
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.unwritable, 0);

    // A fresh instance must find both formulas from the companion alone. The code page 950 log was
    // never created.
    MissingCharacterLog nextRun(folder.path());
    nextRun.startRun();
    ASSERT_TRUE(nextRun.ensureLoaded());
    EXPECT_TRUE(nextRun.IsInMissingLog(lineFormula));
    EXPECT_TRUE(nextRun.IsInMissingLog(personFormula));
    EXPECT_EQ(folder.read(), "(missing)"); // the code page 950 log holds none of them
}

TEST_F(RunLog, FailedSaveLeavesTheFileAndKeepsTheList)
{
    folder.write("\"a\"\r\n");
    log.startRun();
    log.ensureLoaded();
    log.add(u"b"_s);
    // The log file replaced by a folder: it can be neither read nor written.
    std::filesystem::remove(folder.file());
    std::filesystem::create_directory(folder.file());
    EXPECT_FALSE(log.SaveMissingLog().saved);
    EXPECT_TRUE(log.changed());
    EXPECT_TRUE(log.IsInMissingLog(u"b"_s));
    MissingCharacterLog other(folder.path());
    EXPECT_FALSE(other.LoadMissingLog());
    EXPECT_EQ(other.count(), 0);
}

TEST_F(RunLog, LoadedOncePerRun)
{
    folder.write("\"a\"\r\n");
    log.startRun();
    log.ensureLoaded();
    // The second ensureLoaded in the same run does not re-read the file, so "b" is seen only after
    // startRun begins a new run.
    folder.write("\"a\"\r\n\"b\"\r\n");
    log.ensureLoaded();
    EXPECT_FALSE(log.IsInMissingLog(u"b"_s));
    log.startRun();
    log.ensureLoaded();
    EXPECT_TRUE(log.IsInMissingLog(u"b"_s));
}

} // namespace
