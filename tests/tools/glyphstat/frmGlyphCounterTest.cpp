/*
 * Drives frmGlyphCounter on GlyphCounterTest's folders: tests write the log and its UTF-8
 * companion, open the window, click its buttons and check the count label, the rewritten files and
 * the recorded program calls. The update drops entries the fixture database resolves and keeps the
 * rest, in order.
 */
#include "CounterFixture.h"

#include "EngineError.h"
#include "ModalDialogs.h"

#include <QFileInfo>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace logEntries;

namespace {

// A log as it was before the update, as the window counts it, and as the
// update leaves it.
struct UpdateCase {
    const char *name;
    QStringList before;
    QString countBefore;
    QStringList after;
    QString countAfter;
};

void PrintTo(const UpdateCase &c, std::ostream *os)
{
    *os << c.name;
}

class LogUpdates : public GlyphCounterTest, public testing::WithParamInterface<UpdateCase> {
protected:
    // Each entry becomes a quoted code page 950 line ending in CRLF, as GlyphCounterTest::line
    // writes it.
    static QByteArray lines(const QStringList &entries)
    {
        QByteArray bytes;
        for (const QString &entry : entries)
            bytes += line(entry);
        return bytes;
    }
};

// The log's time stamp is set three days back so that a rewrite within the same second would still
// change it; it is compared only when the update should leave the file as it was.
TEST_P(LogUpdates, DropTheResolvedEntriesAndCountTheRest)
{
    const UpdateCase &c = GetParam();
    writeLog(lines(c.before));
    // An old time stamp, so that a rewrite within the same second shows.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(QString::fromStdU16String(logFile().u16string()));
        // The file is opened before setFileTime, which works on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    openWindow();
    EXPECT_EQ(text(u"lblCount"_s), c.countBefore);

    click(u"cmdUpdate"_s);

    EXPECT_EQ(readLog(), lines(c.after));
    EXPECT_EQ(text(u"lblCount"_s), c.countAfter);
    EXPECT_EQ(text(u"lblMessage"_s), u"更新完畢"_s);
    if (c.after == c.before)
        EXPECT_EQ(QFileInfo(QString::fromStdU16String(logFile().u16string())).lastModified(), old);
}

// sunMoon, bracketed and withQuote resolve through the database; fireEarth, withComma and plain
// stay.
INSTANTIATE_TEST_SUITE_P(
    Logs, LogUpdates,
    testing::Values(
        UpdateCase{"three entries with the second resolved", {fireEarth, sunMoon, plain}, u"3"_s,
                   {fireEarth, plain}, u"2"_s},
        UpdateCase{"none resolved: the file is not touched", {fireEarth, withComma, plain}, u"3"_s,
                   {fireEarth, withComma, plain}, u"3"_s},
        UpdateCase{"all resolved: the file stays, empty", {sunMoon, bracketed}, u"2"_s, {}, u"0"_s},
        UpdateCase{"an entry with a quote is read whole and resolved; one with a comma stays",
                   {withComma, withQuote}, u"2"_s, {withComma}, u"1"_s},
        UpdateCase{"an empty log", {}, u"0"_s, {}, u"0"_s}));

TEST_F(GlyphCounterTest, WithoutALogShowsTheNoticeAndDisablesOpenAndUpdate)
{
    openWindow();

    EXPECT_EQ(window->windowTitle(), u"GlyphCounter"_s);
    EXPECT_EQ(text(u"txtFile"_s), u"尚未發現新的缺字！"_s);
    EXPECT_EQ(text(u"lblCount"_s), u"0"_s);
    EXPECT_FALSE(child<QPushButton>(u"cmdOpen"_s)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(u"cmdUpdate"_s)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(u"cmdClose"_s)->isEnabled());
    EXPECT_EQ(text(u"lbl缺字個數"_s), u"缺字個數　："_s);
    EXPECT_EQ(text(u"Label1"_s), u" 3. 按下「關閉」按鈕來結束GlyphCounter程式"_s);
}

// The log file, or its companion alone (which holds what code page 950
// cannot): the path box names it and 開啟 opens it.
class OneLogFile : public GlyphCounterTest, public testing::WithParamInterface<bool> {};

// The parameter chooses the companion alone over the log; either is counted, named in the
// read-only path box, and opened with the fallback when no editor is registered.
TEST_P(OneLogFile, ShowsItsPathAndOpensItInTheEditor)
{
    const bool companion = GetParam();
    const std::filesystem::path file = companion ? companionFile() : logFile();
    // The companion is written as UTF-8, the log through code page 950.
    write(file, companion ? '"' + lineLine.toUtf8() + "\"\r\n" : line(sunMoon));
    openWindow();
    const QString path = QString::fromStdU16String(file.u16string());
    EXPECT_EQ(text(u"txtFile"_s), path);
    EXPECT_EQ(text(u"lblCount"_s), u"1"_s);
    EXPECT_TRUE(child<QLineEdit>(u"txtFile"_s)->isReadOnly());
    EXPECT_TRUE(child<QPushButton>(u"cmdUpdate"_s)->isEnabled());

    click(u"cmdOpen"_s);

    // No editor registered: the desktop's opener, the path one argument.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (ProgramCall{u"xdg-open"_s, {path}}));
}

INSTANTIATE_TEST_SUITE_P(Files, OneLogFile, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Companion" : "Log"; });

// Four entries are counted across both files; open starts the log and then the companion, and
// update drops the resolved entry from each file.
TEST_F(GlyphCounterTest, TheCompanionIsCountedOpenedAndUpdatedWithTheLog)
{
    writeLog(line(sunMoon) + line(fireEarth));
    const QByteArray lineLineLine = '"' + lineLine.toUtf8() + "\"\r\n";
    write(companionFile(), '"' + linePerson.toUtf8() + "\"\r\n" + lineLineLine);
    openWindow();
    EXPECT_EQ(text(u"txtFile"_s), QString::fromStdU16String(logFile().u16string()));
    EXPECT_EQ(text(u"lblCount"_s), u"4"_s);

    click(u"cmdOpen"_s);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], (ProgramCall{u"xdg-open"_s, {QString::fromStdU16String(companionFile().u16string())}}));

    click(u"cmdUpdate"_s);
    EXPECT_EQ(readLog(), line(fireEarth));
    EXPECT_EQ(read(companionFile()), lineLineLine);
    EXPECT_EQ(text(u"lblCount"_s), u"2"_s);
}

TEST_F(GlyphCounterTest, AnEntryLeftBesideAResolvedOneKeepsItsBytes)
{
    // 七 U+F6A4 刀 (resolved), then an entry whose A4 is a lead byte without
    // its trail byte: read, it maps to nothing; written back, it stays A4.
    writeLog("\xA4\x43\x8D\xF2\xA4\x4D,kept\xA4 entry\r\n");
    openWindow();
    // The comma splits the one line into two entries, so the count is 2; the survivor is written
    // back quoted.
    EXPECT_EQ(text(u"lblCount"_s), u"2"_s);

    click(u"cmdUpdate"_s);

    EXPECT_EQ(readLog(), "\"kept\xA4 entry\"\r\n");
    EXPECT_EQ(text(u"lblCount"_s), u"1"_s);
}

// An editor that cannot start is named with what to do; the window stays,
// and the update still works.
TEST_F(GlyphCounterTest, AnEditorThatCannotStartIsNamedAndTheWindowGoesOn)
{
    // With programStarts false the call is still recorded, answerMessage captures the message, and
    // the window stays usable: the update then resolves sunMoon, leaving a count of 1.
    writeLog(line(sunMoon) + line(fireEarth));
    programStarts = false;
    openWindow();
    ShownMessage shown;
    answerMessage(shown);

    click(u"cmdOpen"_s);

    EXPECT_EQ(shown.text, u"無法開啟缺字記錄檔：找不到開啟文字檔的程式 xdg-open。\n"
                          u"請安裝這個程式（xdg-open 屬於 xdg-utils 套件）後再按「開啟」。"_s);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    click(u"cmdUpdate"_s);
    EXPECT_EQ(text(u"lblCount"_s), u"1"_s);
}

// The program-path service throws, the click surfaces dao::EngineError, and the log keeps its
// content.
TEST_F(GlyphCounterTest, AnUpdateWithoutTheMainProgramsFolderFailsAndLeavesTheLog)
{
    writeLog(line(sunMoon));
    appPathRegistered = false;
    openWindow();

    EXPECT_THROW(click(u"cmdUpdate"_s), dao::EngineError);
    EXPECT_EQ(readLog(), line(sunMoon));
}

// The log is rewritten after the count; the update works on the file as it then is, dropping
// sunMoon and bracketed, which resolve, and keeping fireEarth.
TEST_F(GlyphCounterTest, EntriesAddedByAnotherProgramAfterTheCountStay)
{
    writeLog(line(sunMoon));
    openWindow();
    writeLog(line(sunMoon) + line(fireEarth) + line(bracketed));

    click(u"cmdUpdate"_s);

    EXPECT_EQ(readLog(), line(fireEarth));
    EXPECT_EQ(text(u"lblCount"_s), u"1"_s);
}

} // namespace
