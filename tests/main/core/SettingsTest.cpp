/*
 * Tests how the code page 950 settings file is loaded and saved. LoadSettings fills a
 * SettingsStore and MainWindowSettings from the file, and SaveSettings writes them back together
 * with values from SaveInputs. The helpers encode expected text into code page 950, split a file
 * into lines and find one key's line within a section, so the checks compare raw bytes. Each
 * SettingsTest owns a ProfileFolder whose file starts out missing, and load() must run before the
 * store holds the file's values.
 */
#include "Settings.h"
#include "SettingsTables.h"

#include "FileSizeLimit.h"
#include "ProfileFolder.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

using namespace Qt::StringLiterals;

// Prints the fields trimmed, so their padding of blanks does not fill the failure output.
static void PrintTo(const WindowSettingRecord &record, std::ostream *os)
{
    for (const QString &field : {record.open, record.winstate, record.left, record.top, record.width,
                                 record.height})
        *os << '"' << field.trimmed().toStdString() << "\" ";
}

// Only saveSetting is trimmed; fontNameSetting is printed as stored.
static void PrintTo(const MainWindowSettings &settings, std::ostream *os)
{
    *os << settings.left << ' ' << settings.top << ' ' << settings.width << ' ' << settings.height
        << " \"" << settings.fontNameSetting.toStdString() << "\" " << settings.fontSizeSetting
        << " \"" << settings.saveSetting.trimmed().toStdString() << '"';
}

namespace {

// Settings files are code page 950.
QByteArray big5(const QString &text)
{
    QStringEncoder encoder("windows-950");
    QByteArray bytes = encoder(text);
    // A test text outside code page 950 fails here instead of quietly comparing against wrong
    // bytes.
    EXPECT_FALSE(encoder.hasError());
    return bytes;
}

QByteArray blanks(qsizetype count)
{
    return QByteArray(count, ' ');
}

// The lines of a file without their line breaks.
QList<QByteArray> linesOf(const QByteArray &contents)
{
    // Splits at LF and drops a trailing CR, so CRLF and bare LF lines compare alike. Contents that
    // end with a line break give one empty last element.
    QList<QByteArray> lines = contents.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The line of `key` in `section`; empty when missing.
QByteArray lineOf(const QByteArray &contents, const QString &section, const QString &key)
{
    // The header and key are encoded like the file. Every line starting with '[' resets inSection,
    // and the header must match the whole line. The first line in that section that starts with
    // "key=" wins, and the match is case-sensitive.
    const QByteArray header = '[' + big5(section) + ']';
    const QByteArray prefix = big5(key) + '=';
    bool inSection = false;
    for (const QByteArray &line : linesOf(contents)) {
        if (line.startsWith('['))
            inSection = line == header;
        else if (inSection && line.startsWith(prefix))
            return line;
    }
    return {};
}

// A record as LoadSettings stores it.
WindowSettingRecord storedRecord(int open, int winstate, int left, int top, int width, int height)
{
    // Each number goes through padded250, in the order open, winstate, left, top, width, height.
    auto text = [](int number) { return padded250(QString::number(number)); };
    return {text(open), text(winstate), text(left), text(top), text(width), text(height)};
}

SaveInputs checkedItems(const QSet<QString> &checked)
{
    SaveInputs inputs;
    // The lambda copies the set, so the returned inputs outlive the argument. left, top, width and
    // height keep the defaults of SaveInputs.
    inputs.isChecked = [checked](const QString &menuItem) { return checked.contains(menuItem); };
    inputs.fontNameText = u"標楷體"_s;
    inputs.fontSizeText = u"18"_s;
    return inputs;
}

const QString saveItem = u"mnu_儲存視窗設定"_s;
const QString copyItem = u"mnu_複製到剪貼簿"_s;
// These index both windowSettingRecords and stackingPlaces.
constexpr std::size_t paletteSection = 4;   // 構形部件
constexpr std::size_t structureSection = 1; // 字形結構

class SettingsTest : public testing::Test {
protected:
    void load()
    {
        LoadSettings(folder.file(), store, mainWindow);
    }

    ProfileFolder folder;
    SettingsStore store;
    MainWindowSettings mainWindow;
};

// With no file, every padded entry is padded250("0"), copySetting is an unpadded "0", and the font
// name is 標楷體. Loading does not create the file.
TEST_F(SettingsTest, NoFileGivesDefaults)
{
    load();
    const QString zero = padded250(u"0"_s);
    EXPECT_EQ(store.firstRunSetting, zero);
    for (const QString &flag : store.glyphSetSettings)
        EXPECT_EQ(flag, zero);
    for (const WindowSettingRecord &record : store.windowSettingRecords)
        EXPECT_EQ(record, storedRecord(0, 0, 0, 0, 0, 0));
    for (const QString &flag : store.optionSettings)
        EXPECT_EQ(flag, zero);
    EXPECT_EQ(store.copySetting, u"0"_s);
    EXPECT_EQ(mainWindow, (MainWindowSettings{0, 0, 0, 0, u"標楷體"_s, 0, zero}));
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

TEST_F(SettingsTest, LoadPutsEachKeyInItsEntry)
{
    // Traced values: left -60, top "15.9" gives 15, width "abc" gives 0, height "  300  " gives
    // 300, winstate 3 gives fullScreen, fontsize "12pt" gives 12. 逐級列出 "01" is stored as "1". In
    // 構形部件 only open, winstate and left are present, so top, width and height stay 0.
    folder.write(big5(u"[Start]\r\nfirst=1\r\n"
                      "[Window]\r\nleft=-60\r\ntop=15.9\r\nwidth=abc\r\nheight=  300  \r\nwinstate=3\r\n"
                      "[Font]\r\nfontname=細明體   \r\nfontsize=12pt\r\n"
                      "[字集]\r\n楷體字=1\r\n金文編=2\r\n"
                      "[構形部件]\r\nopen=1\r\nwinstate=2\r\nleft=-45\r\n"
                      "[選項]\r\n逐級列出=01\r\n小篆演變=1   \r\ncopy=1   \r\nsave=1\r\n"_s));
    load();
    EXPECT_EQ(store.firstRunSetting, padded250(u"1"_s));
    EXPECT_EQ(mainWindow,
              (MainWindowSettings{-60, 15, 0, 300, u"細明體"_s, 12, padded250(u"1"_s), mainWindowState::fullScreen}));
    const QHash<QString, QString> glyphSets{{u"楷體字"_s, u"1"_s}, {u"金文編"_s, u"2"_s}};
    // Glyph-set keys that the file lacks are stored as padded "0".
    for (std::size_t i = 0; i < glyphSetChoices.size(); ++i)
        EXPECT_EQ(store.glyphSetSettings[i], padded250(glyphSets.value(glyphSetChoices[i].key, u"0"_s)))
            << glyphSetChoices[i].key.toStdString();
    EXPECT_EQ(store.windowSettingRecords[paletteSection], storedRecord(1, 2, -45, 0, 0, 0));
    EXPECT_EQ(store.windowSettingRecords[structureSection], storedRecord(0, 0, 0, 0, 0, 0));
    const QHash<QString, QString> options{{u"逐級列出"_s, u"1"_s}, {u"小篆演變"_s, u"1"_s}};
    for (std::size_t i = 0; i < optionKeys.size(); ++i)
        EXPECT_EQ(store.optionSettings[i], padded250(options.value(optionKeys[i].key, u"0"_s)))
            << optionKeys[i].key.toStdString();
    EXPECT_EQ(store.copySetting, u"1"_s);
}

struct FontNameCase {
    QString file;
    QString fontName;
};

void PrintTo(const FontNameCase &c, std::ostream *os)
{
    *os << c.file.left(60).toStdString();
}

// Uses the SettingsTest folder and store, with a FontNameCase as parameter.
class FontName : public SettingsTest, public testing::WithParamInterface<FontNameCase> {};

TEST_P(FontName, IsReadAsTextWithItsDefaultOnlyForAMissingKey)
{
    folder.write(big5(GetParam().file));
    load();
    EXPECT_EQ(mainWindow.fontNameSetting, GetParam().fontName);
}

// A missing key gives the default 標楷體. An empty or blank value gives an empty name, and trailing
// blanks are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Values, FontName,
    testing::Values(FontNameCase{u"[Font]\r\nfontsize=12\r\n"_s, u"標楷體"_s},
                    FontNameCase{u"[Font]\r\nfontname=\r\n"_s, u""_s},
                    FontNameCase{u"[Font]\r\nfontname=   \r\n"_s, u""_s},
                    FontNameCase{u"[Font]\r\nfontname=細明體"_s + QString(200, u' ') + u"\r\n"_s,
                                 u"細明體"_s},
                    // 254 bytes of code page 950 fill the 256-byte buffer with its NUL
                    FontNameCase{u"[Font]\r\nfontname="_s + QString(200, u'體') + u"\r\n"_s,
                                 QString(127, u'體')}));

struct StoredTextCase {
    QString text;
    int number;
    bool flagSet;
};

void PrintTo(const StoredTextCase &c, std::ostream *os)
{
    PrintTo(c.text, os);
}

class StoredText : public testing::TestWithParam<StoredTextCase> {};

// storedNumber reads the whole number at the start of the text, skipping leading blanks. isFlagSet
// holds only when that number is 1.
TEST_P(StoredText, ReadsItsLeadingWholeNumber)
{
    EXPECT_EQ(storedNumber(GetParam().text), GetParam().number);
    EXPECT_EQ(isFlagSet(GetParam().text), GetParam().flagSet);
}

// "1234.56" gives 1234 and "14pt" gives 14. "x1" gives 0 because no digit comes first.
// "99999999999" is too large for an int and gives 0. "2" and "-1" read as numbers but are not
// flags.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredText,
    testing::Values(StoredTextCase{u"1"_s, 1, true}, StoredTextCase{padded250(u"1"_s), 1, true},
                    StoredTextCase{u"01"_s, 1, true}, StoredTextCase{u" 1"_s, 1, true},
                    StoredTextCase{u"2"_s, 2, false}, StoredTextCase{u"-1"_s, -1, false},
                    StoredTextCase{u"0"_s, 0, false}, StoredTextCase{u""_s, 0, false},
                    StoredTextCase{padded250(u""_s), 0, false}, StoredTextCase{u"x"_s, 0, false},
                    StoredTextCase{u"x1"_s, 0, false}, StoredTextCase{u"-60"_s, -60, false},
                    StoredTextCase{u"1234.56"_s, 1234, false}, StoredTextCase{u"14pt"_s, 14, false},
                    StoredTextCase{u"99999999999"_s, 0, false}));

// Without saveItem checked, SaveSettings writes nothing, even though copyItem and a glyph set are
// checked. No file is created.
TEST_F(SettingsTest, UncheckedSaveTouchesNothing)
{
    SaveInputs inputs = checkedItems({copyItem, u"mnu_金文"_s});
    inputs.left = -60;
    SaveSettings(folder.file(), store, mainWindow, inputs);
    EXPECT_FALSE(std::filesystem::exists(folder.file()));

    // An existing file stays byte for byte the same, including its bare LF line break and trailing
    // raw bytes. The store and mainWindow.left are not changed by the refused save.
    const QByteArray before = "; note\n[Start]\r\nfirst=1\r\n" + big5(u"[字集]\r\n金文編=2"_s) + "\xFF\x80";
    folder.write(before);
    load();
    const SettingsStore loaded = store;
    SaveSettings(folder.file(), store, mainWindow, inputs);
    EXPECT_EQ(folder.read(), before);
    EXPECT_EQ(store.firstRunSetting, loaded.firstRunSetting);
    EXPECT_EQ(mainWindow.left, 0);
}

TEST_F(SettingsTest, SaveIntoMissingFileWritesEveryKeyInSectionOrder)
{
    SaveInputs inputs = checkedItems({saveItem, copyItem, u"mnu_金文"_s, u"mnu_楚系簡帛文字編選項"_s});
    inputs.left = -60.4;
    inputs.top = 0.5;
    inputs.width = 1234.5;
    inputs.height = 9000.49;
    inputs.fontSizeText = u"14pt"_s;
    load();
    // Record texts are written as given, so left keeps "1234.56" rather than a rounded number.
    store.windowSettingRecords[paletteSection] = {u"1"_s, u"0"_s, u"1234.56"_s, u"-60"_s,
                                                   u"3000"_s, u"2000"_s};
    SaveSettings(folder.file(), store, mainWindow, inputs);
    const QByteArray contents = folder.read();

    QList<QByteArray> sections;
    QList<int> keysPerSection;
    for (const QByteArray &line : linesOf(contents)) {
        if (line.startsWith('[')) {
            sections.append(line);
            keysPerSection.append(0);
        } else if (!line.isEmpty()) {
            // A key line before the first header fails here.
            ASSERT_FALSE(keysPerSection.isEmpty());
            ++keysPerSection.back();
        }
    }
    QList<QByteArray> expectedSections;
    for (const QString &name : QStringList{u"Start"_s, u"Window"_s, u"Font"_s, u"字集"_s, u"字形孳乳"_s,
                                           u"字形結構"_s, u"異體字表"_s, u"異體字根"_s, u"構形部件"_s,
                                           u"字形演變"_s, u"字形索引"_s, u"選項"_s})
        expectedSections.append('[' + big5(name) + ']');
    EXPECT_EQ(sections, expectedSections);
    // Window has 5 keys, Font 2, 字集 9, the seven child-window sections 7 each, and 選項 26. That
    // makes 92 keys in all, the count later tests compare with.
    EXPECT_EQ(keysPerSection, (QList<int>{1, 5, 2, 9, 7, 7, 7, 7, 7, 7, 7, 26}));
    EXPECT_TRUE(contents.endsWith("\r\n"));

    // Values in Start, 字集, the child-window sections and 選項 are padded to 250 characters. Values
    // in Window and Font are padded to 255: "-60" plus 252 blanks.
    EXPECT_EQ(lineOf(contents, u"Start"_s, u"first"_s), "first=2" + blanks(249));
    EXPECT_EQ(lineOf(contents, u"Window"_s, u"left"_s), "left=-60" + blanks(252));
    EXPECT_EQ(lineOf(contents, u"Window"_s, u"top"_s), "top=1" + blanks(254));
    EXPECT_EQ(lineOf(contents, u"Window"_s, u"width"_s), "width=1235" + blanks(251));
    EXPECT_EQ(lineOf(contents, u"Window"_s, u"height"_s), "height=9000" + blanks(251));
    EXPECT_EQ(lineOf(contents, u"Window"_s, u"winstate"_s), "winstate=0" + blanks(254));
    EXPECT_EQ(lineOf(contents, u"Font"_s, u"fontname"_s), "fontname=" + big5(u"標楷體"_s) + blanks(252));
    EXPECT_EQ(lineOf(contents, u"Font"_s, u"fontsize"_s), "fontsize=14" + blanks(253));
    // 金文編 appears both in 字集 and in 選項 with separate flags. mnu_金文 sets the 字集 flag, and a menu
    // item ending in 選項 sets the 選項 flag.
    EXPECT_EQ(lineOf(contents, u"字集"_s, u"金文編"_s), big5(u"金文編=1"_s) + blanks(249));
    EXPECT_EQ(lineOf(contents, u"選項"_s, u"金文編"_s), big5(u"金文編=0"_s) + blanks(249));
    EXPECT_EQ(lineOf(contents, u"字集"_s, u"楚系簡帛文字編"_s), big5(u"楚系簡帛文字編=0"_s) + blanks(249));
    EXPECT_EQ(lineOf(contents, u"選項"_s, u"楚系簡帛文字編"_s), big5(u"楚系簡帛文字編=1"_s) + blanks(249));
    EXPECT_EQ(lineOf(contents, u"構形部件"_s, u"left"_s), "left=1234.56" + blanks(243));
    EXPECT_EQ(lineOf(contents, u"字形索引"_s, u"open"_s), "open=0" + blanks(249));
    // copy is the only key written without padding.
    EXPECT_EQ(lineOf(contents, u"選項"_s, u"copy"_s), "copy=1");
    EXPECT_EQ(lineOf(contents, u"選項"_s, u"save"_s), "save=1" + blanks(249));

    // The save also updates the store and mainWindow that were passed in.
    EXPECT_EQ(store.firstRunSetting, padded250(u"2"_s));
    EXPECT_EQ(mainWindow.saveSetting, padded250(u"1"_s));
    EXPECT_EQ(mainWindow.fontSizeSetting, 14);
}

// The file has a comment, a foreign section and a blank line, puts 選項 before Window, and holds an
// unknown key. The key LEFT is matched ignoring case, and its spelling is kept.
TEST_F(SettingsTest, SaveChangesKeysInPlaceAndKeepsEveryOtherLine)
{
    const QByteArray convert = "; note\r\n[Convert]\r\npath=C:\\x \r\nmode=2\r\n\r\n";
    folder.write(convert
                 + big5(u"[選項]\r\nextra=keep\r\ncopy=0\r\n"
                        "[Window]\r\nLEFT=5\r\nunknown=7\r\n"_s));
    load();
    SaveSettings(folder.file(), store, mainWindow, checkedItems({saveItem, copyItem}));
    // Saving twice checks that the second save rewrites keys in place. 92 written keys plus the 4
    // foreign ones (path, mode, extra, unknown) give the 96 '=' signs, with no duplicates.
    SaveSettings(folder.file(), store, mainWindow, checkedItems({saveItem, copyItem}));
    const QByteArray contents = folder.read();

    EXPECT_TRUE(contents.startsWith(convert));
    EXPECT_TRUE(contents.contains(big5(u"[選項]\r\nextra=keep\r\ncopy=1\r\n"_s)));
    EXPECT_TRUE(contents.contains("[Window]\r\nLEFT=0" + blanks(254) + "\r\nunknown=7\r\n"));
    EXPECT_LT(contents.indexOf(big5(u"[選項]"_s)), contents.indexOf("[Window]"));
    EXPECT_EQ(contents.count('='), 92 + 4);
}

// Traced back through LoadSettings: top -0.4 gives 0 and width 12000.6 gives 12001. The palette
// texts "1234.56" and "3000.5" read back as 1234 and 3000. The structure record keeps winstate 2
// and left 15 from the file but open becomes 0.
TEST_F(SettingsTest, SavedValuesReadBack)
{
    const QSet<QString> checked{saveItem, copyItem, u"mnu_金文"_s, u"mnu_楚系簡帛文字編選項"_s,
                                u"mnu_小篆選項"_s, u"mnu_字形孳乳逐級列出單一部件"_s};
    folder.write(big5(u"[字形結構]\r\nopen=1\r\nwinstate=2\r\nleft=15\r\n"
                      "[構形部件]\r\nopen=1\r\nleft=99\r\n"_s));
    load();
    // At shut-down the palette was open, the structure window was not.
    store.windowSettingRecords[structureSection].open = u"0"_s;
    store.windowSettingRecords[paletteSection] = {u"1"_s, u"0"_s, u"1234.56"_s, u"-60"_s,
                                                   u"3000.5"_s, u"2000"_s};
    // stackingPlaces is saved too: the palette's "2" reads back padded, and the structure window's
    // defaults to "0".
    store.stackingPlaces[paletteSection] = u"2"_s;
    SaveInputs inputs = checkedItems(checked);
    inputs.left = -60;
    inputs.top = -0.4;
    inputs.width = 12000.6;
    inputs.height = 9000;
    inputs.fontNameText = u"細明體"_s;
    inputs.fontSizeText = u"14pt"_s;
    inputs.windowState = mainWindowState::maximized;
    SaveSettings(folder.file(), store, mainWindow, inputs);

    SettingsStore saved;
    MainWindowSettings savedMainWindow;
    LoadSettings(folder.file(), saved, savedMainWindow);
    EXPECT_EQ(storedNumber(saved.firstRunSetting), 2);
    EXPECT_EQ(savedMainWindow,
              (MainWindowSettings{-60, 0, 12001, 9000, u"細明體"_s, 14, padded250(u"1"_s), mainWindowState::maximized}));
    for (std::size_t i = 0; i < glyphSetChoices.size(); ++i)
        EXPECT_EQ(isFlagSet(saved.glyphSetSettings[i]), checked.contains(glyphSetChoices[i].menuItem))
            << glyphSetChoices[i].key.toStdString();
    for (std::size_t i = 0; i < optionKeys.size(); ++i)
        EXPECT_EQ(isFlagSet(saved.optionSettings[i]), checked.contains(optionKeys[i].menuItem))
            << optionKeys[i].key.toStdString();
    EXPECT_EQ(saved.copySetting, u"1"_s);

    EXPECT_EQ(saved.windowSettingRecords[paletteSection], storedRecord(1, 0, 1234, -60, 3000, 2000));
    EXPECT_EQ(saved.windowSettingRecords[structureSection], storedRecord(0, 2, 15, 0, 0, 0));
    EXPECT_EQ(saved.stackingPlaces[paletteSection], padded250(u"2"_s));
    EXPECT_EQ(saved.stackingPlaces[structureSection], padded250(u"0"_s));
}

// 300 characters are written as 255 (510 bytes), but loading gets back only 127, as in the
// FontName buffer case.
TEST_F(SettingsTest, LongFontNameIsCutTo255Characters)
{
    SaveInputs inputs = checkedItems({saveItem});
    inputs.fontNameText = QString(300, u'體');
    SaveSettings(folder.file(), store, mainWindow, inputs);
    EXPECT_EQ(lineOf(folder.read(), u"Font"_s, u"fontname"_s), "fontname=" + big5(QString(255, u'體')));
    load();
    EXPECT_EQ(mainWindow.fontNameSetting, QString(127, u'體'));
}

// The standard error output of a save.
std::string saveMessage(const std::filesystem::path &file, const SaveInputs &inputs)
{
    // A fresh store and main window mean the save writes defaults. Only standard error is
    // captured, not the file.
    SettingsStore store;
    MainWindowSettings mainWindow;
    testing::internal::CaptureStderr();
    SaveSettings(file, store, mainWindow, inputs);
    return testing::internal::GetCapturedStderr();
}

std::ptrdiff_t lineCount(const std::string &text)
{
    // Counts line breaks, so a message of exactly one line gives 1.
    return std::count(text.begin(), text.end(), '\n');
}

// A font name holding a line break and a section header is refused. Only fontname is skipped,
// leaving 91 of the 92 keys, and fontsize is still saved.
TEST_F(SettingsTest, RefusedValueSkipsItsKeyOnlyAndReportsOneLine)
{
    SaveInputs inputs = checkedItems({saveItem});
    inputs.fontNameText = u"標楷體\n[Start]"_s;
    const std::string message = saveMessage(folder.file(), inputs);
    EXPECT_EQ(lineCount(message), 1) << message;
    const QByteArray contents = folder.read();
    EXPECT_EQ(contents.count('='), 91);
    EXPECT_TRUE(lineOf(contents, u"Font"_s, u"fontname"_s).isEmpty());
    EXPECT_EQ(lineOf(contents, u"Font"_s, u"fontsize"_s), "fontsize=18" + blanks(253));
}

TEST_F(SettingsTest, SaveIntoMissingFolderReportsOneLine)
{
    // The save does not create the missing folder, and its message names the full path and ends
    // with a newline.
    const std::filesystem::path missing = folder.path() / "missing" / "glyphkeep.ini";
    const std::string message = saveMessage(missing, checkedItems({saveItem}));
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_TRUE(message.ends_with('\n'));
    EXPECT_NE(message.find(missing.string()), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

// A full disk stops every user's write, root's too. The limit leaves room
// for the captured message, not for the saved file (92 keys of 250 blanks).
TEST_F(SettingsTest, SaveOntoAFullDiskReportsOneLineAndKeepsTheFile)
{
    const QByteArray before = "[Start]\r\nfirst=1\r\n";
    folder.write(before);
    std::string message;
    {
        // The limit holds only inside this block, so the checks below read the file without it.
        // Afterwards the old contents remain and no other file is left in the folder.
        const FileSizeLimit fullDisk(4096);
        message = saveMessage(folder.file(), checkedItems({saveItem}));
    }
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_EQ(folder.read(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"glyphkeep.ini"_s});
}

TEST(WindowSections, HoldEachChildWindowKind)
{
    // windowSectionOf gives -1 for the main window and for the kind after index. Every
    // palette-class kind shares the 構形部件 section.
    EXPECT_EQ(windowSectionOf(windowKind::mainWindow), -1);
    for (WindowKind kind = windowKind::firstPaletteClass; kind <= windowKind::lastPaletteClass; ++kind)
        EXPECT_EQ(windowSections[windowSectionOf(kind)].section, u"構形部件"_s) << kind;
    EXPECT_EQ(windowSections[windowSectionOf(windowKind::derivation)].window, u"frm字形孳乳"_s);
    EXPECT_EQ(windowSections[windowSectionOf(windowKind::index)].window, u"frm字形索引"_s);
    EXPECT_EQ(windowSectionOf(windowKind::index + 1), -1);
}

TEST(OptionKeys, EachTypedKeyNamesItsOwnEntry)
{
    // optionKeys is in the order of Option, so an Option's number is its index.
    for (std::size_t i = 0; i < optionKeys.size(); ++i)
        EXPECT_EQ(std::size_t(optionKeys[i].option), i) << optionKeys[i].key.toStdString();

    SettingsStore store;
    // optionSetting gives a reference into store.optionSettings. The write must land at the entry
    // whose key is 解形列出.
    optionSetting(store, Option::解形列出) = u"1"_s;
    const auto entry = std::ranges::find(optionKeys, u"解形列出"_s, &OptionKey::key);
    EXPECT_EQ(store.optionSettings[std::size_t(entry - optionKeys.begin())], u"1"_s);
}

} // namespace
