/*
 * Starts the real main window on a temporary folder that holds a fixture database. A settings file
 * written by each test decides what the start reads, and some tests check what closing writes
 * back. start() swaps three menu commands and the openers of kinds 11–16 for recorders that append
 * to `ran`. Tests therefore see which windows and layouts a start would open, and in what order,
 * without building them. Settings must be written before start(), since MDIForm_Load reads them.
 */
#include "mdi漢字字形.h"

#include "EngineError.h"
#include "FixtureDatabases.h"
#include "MainWindowBoxes.h"
#include "Profile.h"
#include "SharedState.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The settings file name, shared by iniFile and iniBytes so both refer to the same file.
const QString iniName = u"glyphkeep.ini"_s;

class StartupTest : public ::testing::Test
{
protected:
    StartupTest()
    {
        // Built in the constructor, so the database exists before any test writes settings or
        // starts the window.
        fixtures::buildDatabases(folder(), {{u"glyphkeep.mdb"_s, fixtures::fixtureText(u"rows/base-main.sql"_s)}});
    }

    // Going through UTF-16 keeps a non-ASCII temporary path intact for std::filesystem.
    std::filesystem::path folder() const { return dir.path().toStdU16String(); }
    std::filesystem::path iniFile() const { return folder() / iniName.toStdU16String(); }

    void writeSetting(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(profile::WritePrivateProfileString(section, key, value, iniFile()));
    }
    QString readSetting(const QString &section, const QString &key) const
    {
        // The "(missing)" default lets a test tell an absent key from one written empty.
        return profile::GetPrivateProfileString(section, key, u"(missing)"_s, 256, iniFile());
    }
    QByteArray iniBytes() const
    {
        QFile file(dir.filePath(iniName));
        // An absent file reads as an empty array, so the byte comparison still works when nothing
        // was ever written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts the program; the commands and openers a test installs record
    // themselves in `ran`.
    mdi漢字字形 &start()
    {
        // The recorders are installed after the window is built and before MDIForm_Load, since the
        // load is what runs them.
        window = std::make_unique<mdi漢字字形>(state, folder());
        for (const QString &command : {u"預設瀏覽一"_s, u"mnu_說文解字部首"_s, u"mnu_康熙字典部首"_s})
            window->setMenuCommand(command, [this, command] { ran.append(command); });
        // Each opener records its kind as text, for example "12", so window openings and menu
        // commands share one ordered list.
        for (WindowKind kind : {11, 12, 13, 14, 15, 16})
            window->setChildWindowOpener(kind, [this, kind] { ran.append(QString::number(kind)); });
        window->MDIForm_Load();
        return *window;
    }

    // Throws std::out_of_range for an unknown item name, so a misspelt name fails the test instead
    // of reading false.
    bool checked(const QString &item) const { return window->isChecked(item); }

    QTemporaryDir dir;
    SharedState state;
    std::unique_ptr<mdi漢字字形> window;
    QStringList ran;
};

// With no settings file the start counts as a later run: no window is reopened, and
// startupRestoreDone is 1.
TEST_F(StartupTest, WithoutSettingsFileStartsAsALaterRunMaximizedAtSize18)
{
    mdi漢字字形 &main = start();

    EXPECT_TRUE(main.isMaximized());
    EXPECT_EQ(mainBoxes(main).cbo字體大小->currentText(), u"18"_s);
    EXPECT_EQ(state.fontSize, 18);
    EXPECT_EQ(state.fontName, u"標楷體"_s);
    EXPECT_EQ(state.currentScriptName, u"楷書"_s);
    EXPECT_TRUE(checked(u"mnu_字形孳乳只列字形不列部件"_s));
    for (const QString &item : {u"mnu_字形孳乳逐級列出單一部件"_s, u"mnu_儲存視窗設定"_s, u"mnu_複製到剪貼簿"_s,
                                u"mnu_楷書"_s, u"mnu_Unicode選項"_s})
        EXPECT_FALSE(checked(item)) << item.toStdString();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(state.startupRestoreDone, 1);
    EXPECT_EQ(state.browseLayout, -1);
    EXPECT_EQ(state.simpleBrowseMode, -1);
    EXPECT_EQ(state.connectionSymbols[1], QString(QChar(0xF6A4)));
    EXPECT_EQ(state.windowNames[7], u"康熙字典部首"_s);
    EXPECT_EQ(mainBoxes(main).cbo符號類型->count(), 2);
    EXPECT_EQ(mainBoxes(main).cbo符號->count(), 3); // the members of the first class
    // The stroke box holds 100 entries and stays disabled, showing "1", until a palette activates
    // it.
    EXPECT_EQ(mainBoxes(main).cbo筆畫->count(), 100);
    EXPECT_FALSE(mainBoxes(main).cbo筆畫->isEnabled());
    EXPECT_EQ(mainBoxes(main).cbo筆畫->currentText(), u"1"_s);
    EXPECT_TRUE(state.strokeFiltersArmed);
}

// first=1 marks a first run: the stored font size 30 and the 說文解字 glyph set are ignored in favour
// of the defaults and regular script.
TEST_F(StartupTest, FirstRunSetsTheDefaultOptionsRegularScriptAndThePresetLayout)
{
    writeSetting(u"Start"_s, u"first"_s, u"1"_s);
    writeSetting(u"Font"_s, u"fontsize"_s, u"30"_s);
    writeSetting(u"字集"_s, u"說文解字"_s, u"1"_s);
    mdi漢字字形 &main = start();

    EXPECT_TRUE(main.isMaximized());
    EXPECT_EQ(mainBoxes(main).cbo字體大小->currentText(), u"18"_s);
    for (const QString &item : {u"mnu_儲存視窗設定"_s, u"mnu_複製到剪貼簿"_s, u"mnu_字形孳乳包含異寫部件"_s,
                                u"mnu_字形孳乳逐級列出單一部件"_s, u"mnu_楷書"_s})
        EXPECT_TRUE(checked(item)) << item.toStdString();
    EXPECT_FALSE(checked(u"mnu_字形孳乳只列字形不列部件"_s));
    EXPECT_EQ(storedNumber(state.settings.optionSettings[0]), 1) << "the stored list-level value agrees";
    EXPECT_FALSE(checked(u"mnu_小篆"_s));
    EXPECT_EQ(state.currentScriptName, u"楷書"_s);
    // Of all the recorded commands and openers, a first run runs only the preset layout 預設瀏覽一.
    EXPECT_EQ(ran, QStringList{u"預設瀏覽一"_s});
    EXPECT_EQ(state.startupRestoreDone, 0);
}

// The settings file that a new program folder receives.
TEST_F(StartupTest, TheShippedSettingsFileStartsAFirstRunThatSavesForTheNext)
{
    // Copies the settings file from the source tree, at a path set by the build, into the program
    // folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHKEEP_SOURCE_DIR "/data/program/glyphkeep.ini"), dir.filePath(iniName)));
    mdi漢字字形 &main = start();

    EXPECT_TRUE(main.isMaximized());
    EXPECT_EQ(mainBoxes(main).cbo字體大小->currentText(), u"18"_s);
    EXPECT_EQ(state.fontName, u"標楷體"_s);
    EXPECT_EQ(ran, QStringList{u"預設瀏覽一"_s});
    EXPECT_TRUE(checked(u"mnu_儲存視窗設定"_s));

    // Closing writes first=2 and keeps save=1, so the next start is a later run that saves again.
    window->close();
    EXPECT_EQ(readSetting(u"Start"_s, u"first"_s), u"2"_s);
    EXPECT_EQ(readSetting(u"選項"_s, u"save"_s), u"1"_s);
}

TEST_F(StartupTest, LaterRunReplaysGlyphSetsReopensWindowsInOrderAndSetsOptions)
{
    // A 6000 by 4500 normal size is stored, and the test expects the window not to start
    // maximized.
    writeSetting(u"Window"_s, u"width"_s, u"6000"_s);
    writeSetting(u"Window"_s, u"height"_s, u"4500"_s);
    writeSetting(u"Font"_s, u"fontsize"_s, u"24"_s);
    writeSetting(u"Font"_s, u"fontname"_s, u"細明體"_s);
    writeSetting(u"字集"_s, u"常用字"_s, u"1"_s);
    // The trailing blank in "1 " is written on purpose; the test expects this entry to be read as
    // set.
    writeSetting(u"字集"_s, u"說文解字"_s, u"1 "_s);
    // With these three glyph-set entries, the test expects 小篆 as the current script and mnu_常用字
    // unchecked.
    writeSetting(u"字集"_s, u"甲骨類纂"_s, u"2"_s);
    for (const QString &section : {u"字形孳乳"_s, u"字形結構"_s, u"字形索引"_s, u"異體字根"_s, u"構形部件"_s})
        writeSetting(section, u"open"_s, u"1"_s);
    writeSetting(u"選項"_s, u"逐級列出"_s, u"1"_s);
    writeSetting(u"選項"_s, u"Unicode"_s, u"1"_s);
    // A stored -1 leaves mnu_Big5選項 unchecked.
    writeSetting(u"選項"_s, u"Big5"_s, u"-1"_s);
    writeSetting(u"選項"_s, u"save"_s, u"1"_s);
    writeSetting(u"選項"_s, u"copy"_s, u"1"_s);
    mdi漢字字形 &main = start();

    EXPECT_FALSE(main.isMaximized());
    EXPECT_EQ(mainBoxes(main).cbo字體大小->currentText(), u"24"_s);
    EXPECT_EQ(state.fontName, u"細明體"_s);
    EXPECT_TRUE(checked(u"mnu_小篆"_s));
    EXPECT_FALSE(checked(u"mnu_常用字"_s));
    EXPECT_EQ(state.currentScriptName, u"小篆"_s);
    // The palette reopens with the radicals of the current script, then the
    // windows in their fixed order, the component search last.
    EXPECT_EQ(ran, (QStringList{u"mnu_說文解字部首"_s, u"12"_s, u"14"_s, u"16"_s, u"11"_s}));
    EXPECT_TRUE(checked(u"mnu_字形孳乳逐級列出單一部件"_s));
    EXPECT_FALSE(checked(u"mnu_字形孳乳只列字形不列部件"_s));
    EXPECT_TRUE(checked(u"mnu_Unicode選項"_s));
    EXPECT_FALSE(checked(u"mnu_Big5選項"_s));
    EXPECT_FALSE(checked(u"mnu_中文大辭典選項"_s)); // checked at design, not in the file
    EXPECT_TRUE(checked(u"mnu_儲存視窗設定"_s));
    EXPECT_TRUE(checked(u"mnu_複製到剪貼簿"_s));
}

TEST_F(StartupTest, ClosingWithSaveOffLeavesTheSettingsFileByteForByte)
{
    // Save is off, so neither the foreign Convert section nor the unreadable left value may be
    // rewritten.
    writeSetting(u"Convert"_s, u"path"_s, u"/tmp/x"_s);
    writeSetting(u"Window"_s, u"left"_s, u"abc"_s);
    const QByteArray before = iniBytes();
    start().close();
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(StartupTest, ClosingWithSaveOnWritesTheSettingsForTheNextRun)
{
    // A first run turns saving on (see mnu_儲存視窗設定 above), so this close writes the settings.
    writeSetting(u"Start"_s, u"first"_s, u"1"_s);
    writeSetting(u"Convert"_s, u"path"_s, u"/tmp/x"_s);
    start().close();

    EXPECT_EQ(readSetting(u"Start"_s, u"first"_s), u"2"_s);
    EXPECT_EQ(readSetting(u"選項"_s, u"save"_s), u"1"_s);
    EXPECT_EQ(readSetting(u"字集"_s, u"楷體字"_s), u"1"_s);
    EXPECT_EQ(readSetting(u"Font"_s, u"fontsize"_s), u"18"_s);
    // Keys the program does not own survive the save.
    EXPECT_EQ(readSetting(u"Convert"_s, u"path"_s), u"/tmp/x"_s);
    EXPECT_EQ(readSetting(u"字形結構"_s, u"open"_s), u"0"_s);
    EXPECT_GT(profile::GetPrivateProfileInt(u"Window"_s, u"width"_s, 0, iniFile()), 0);
}

TEST_F(StartupTest, MissingDatabaseEndsTheStartWithTheEngineError)
{
    std::filesystem::remove(folder() / "gkpchu.mdb");
    try {
        start();
        // Reached only if start() returns instead of throwing.
        FAIL() << "no error";
    } catch (const dao::EngineError &error) {
        // The test expects the engine's error number 3024 to pass through unchanged.
        EXPECT_EQ(error.Number(), 3024);
    }
}

TEST_F(StartupTest, HandEditedSettingsReadByTheRules)
{
    // An out-of-range left, a non-numeric top and a huge width must not push the window off the
    // screen.
    writeSetting(u"Window"_s, u"left"_s, u"-99999999999"_s);
    writeSetting(u"Window"_s, u"top"_s, u"x"_s);
    writeSetting(u"Window"_s, u"width"_s, u"99999999"_s);
    writeSetting(u"Window"_s, u"height"_s, u"3000"_s);
    // A negative font size falls back to 18.
    writeSetting(u"Font"_s, u"fontsize"_s, u"-5"_s);
    // "01" is read as set, so mnu_金文 is checked, while 選項 金文編 = 2 leaves its option unchecked.
    writeSetting(u"字集"_s, u"金文編"_s, u"01"_s);
    writeSetting(u"選項"_s, u"金文編"_s, u"2"_s);
    mdi漢字字形 &main = start();

    EXPECT_EQ(mainBoxes(main).cbo字體大小->currentText(), u"18"_s);
    EXPECT_TRUE(checked(u"mnu_金文"_s));
    EXPECT_FALSE(checked(u"mnu_金文編選項"_s));
    EXPECT_GE(main.x(), 0); // kept on the screen
}

} // namespace
