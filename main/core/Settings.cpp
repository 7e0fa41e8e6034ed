/*
 * At start, reads the settings file key by key into the store and the main window's settings. At
 * shut-down, refreshes both from the main window and writes every key back in one batch. Key names
 * come from the tables here and in SettingsTables and ScriptTables. Loading and saving walk those
 * tables in the same order, so the store's arrays line up with the file's keys. Most values travel
 * as texts padded to 250 characters, while the Window and Font values are padded to 255.
 */
#include "Settings.h"

#include "Profile.h"
#include "SettingsTables.h"

#include <iostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString startSection = u"Start"_s;
const QString windowSection = u"Window"_s;
const QString fontSection = u"Font"_s;
const QString glyphSetSection = u"字集"_s;
const QString optionSection = u"選項"_s;

const QString firstKey = u"first"_s;
const QString windowStateKey = u"winstate"_s;
const QString stackingKey = u"zorder"_s;
const QString fontNameKey = u"fontname"_s;
const QString fontSizeKey = u"fontsize"_s;
const QString copyKey = u"copy"_s;
const QString saveKey = u"save"_s;

const QString defaultFontName = u"標楷體"_s;
// The platform's text read fills a buffer of this many bytes, its closing NUL
// included: a longer font name comes back cut to 255 bytes of code page 950.
constexpr int fontNameBufferSize = 256;

const QString saveWindowSettingsItem = u"mnu_儲存視窗設定"_s;
const QString copyToClipboardItem = u"mnu_複製到剪貼簿"_s;

// The main window's place and size, in section Window.
struct MainWindowKey {
    QString key;
    int MainWindowSettings::*field;
    double SaveInputs::*source;
};
const std::array<MainWindowKey, 4> mainWindowKeys{{
    {u"left"_s, &MainWindowSettings::left, &SaveInputs::left},
    {u"top"_s, &MainWindowSettings::top, &SaveInputs::top},
    {u"width"_s, &MainWindowSettings::width, &SaveInputs::width},
    {u"height"_s, &MainWindowSettings::height, &SaveInputs::height},
}};

// The width of the Window and Font values in the file; a longer value is cut.
// A character counts as one, whatever its bytes in code page 950.
constexpr qsizetype wideTextWidth = 255;

// The true argument truncates a longer value: a font name of 300 characters keeps only its first
// 255.
QString paddedWide(const QString &value)
{
    return value.leftJustified(wideTextWidth, u' ', true);
}

int readNumber(const QString &section, const QString &key, const std::filesystem::path &file)
{
    return profile::GetPrivateProfileInt(section, key, 0, file);
}

// The value is read as a number first, which turns anything unreadable into 0 and drops whatever
// follows the number. A stored "1pt" comes back as "1" padded to 250 characters.
QString readStoredText(const QString &section, const QString &key, const std::filesystem::path &file)
{
    return padded250(QString::number(readNumber(section, key, file)));
}

QString flagText(bool set)
{
    return set ? u"1"_s : u"0"_s;
}

// Every key, in the order a new file takes them, as one write: the file is
// left with all of them or, should the program die on the way, none.
bool writeSettings(const std::filesystem::path &iniFile, const SettingsStore &store,
                   const MainWindowSettings &mainWindow)
{
    // Edits are only collected here. Nothing reaches the file until the single
    // WritePrivateProfileStrings call, whose false result SaveSettings reports.
    std::vector<profile::ProfileEdit> edits;
    auto write = [&](const QString &section, const QString &key, const QString &value) {
        edits.push_back({section, key, value});
    };
    write(startSection, firstKey, padded250(store.firstRunSetting));
    for (const MainWindowKey &key : mainWindowKeys)
        write(windowSection, key.key, paddedWide(QString::number(mainWindow.*key.field)));
    write(windowSection, windowStateKey, paddedWide(QString::number(mainWindow.windowState)));
    write(fontSection, fontNameKey, paddedWide(mainWindow.fontNameSetting));
    write(fontSection, fontSizeKey, paddedWide(QString::number(mainWindow.fontSizeSetting)));
    for (std::size_t i = 0; i < glyphSetChoices.size(); ++i)
        write(glyphSetSection, glyphSetChoices[i].key, padded250(store.glyphSetSettings[i]));
    for (std::size_t i = 0; i < windowSections.size(); ++i) {
        for (const WindowRecordKey &key : windowRecordKeys)
            write(windowSections[i].section, key.key, padded250(store.windowSettingRecords[i].*key.field));
        write(windowSections[i].section, stackingKey, padded250(store.stackingPlaces[i]));
    }
    for (std::size_t i = 0; i < optionKeys.size(); ++i)
        write(optionSection, optionKeys[i].key, padded250(store.optionSettings[i]));
    // copy is written without padding, to match LoadSettings, which stores it as bare decimal
    // text.
    write(optionSection, copyKey, store.copySetting);
    write(optionSection, saveKey, padded250(mainWindow.saveSetting));
    return profile::WritePrivateProfileStrings(edits, iniFile);
}

} // namespace

void LoadSettings(const std::filesystem::path &iniFile, SettingsStore &store,
                  MainWindowSettings &mainWindow)
{
    store.firstRunSetting = readStoredText(startSection, firstKey, iniFile);
    for (const MainWindowKey &key : mainWindowKeys)
        mainWindow.*key.field = readNumber(windowSection, key.key, iniFile);
    mainWindow.windowState = readNumber(windowSection, windowStateKey, iniFile);
    for (std::size_t i = 0; i < glyphSetChoices.size(); ++i)
        store.glyphSetSettings[i] = readStoredText(glyphSetSection, glyphSetChoices[i].key, iniFile);
    for (std::size_t i = 0; i < windowSections.size(); ++i) {
        for (const WindowRecordKey &key : windowRecordKeys)
            store.windowSettingRecords[i].*key.field =
                readStoredText(windowSections[i].section, key.key, iniFile);
        store.stackingPlaces[i] = readStoredText(windowSections[i].section, stackingKey, iniFile);
    }
    // The default is used only when the key is missing. A name longer than the buffer comes back
    // cut.
    mainWindow.fontNameSetting = profile::GetPrivateProfileString(
        fontSection, fontNameKey, defaultFontName, fontNameBufferSize, iniFile);
    mainWindow.fontSizeSetting = readNumber(fontSection, fontSizeKey, iniFile);
    for (std::size_t i = 0; i < optionKeys.size(); ++i)
        store.optionSettings[i] = readStoredText(optionSection, optionKeys[i].key, iniFile);
    // Unlike the other keys, copy is kept unpadded: "1", "0" or any other number read.
    store.copySetting = QString::number(readNumber(optionSection, copyKey, iniFile));
    mainWindow.saveSetting = readStoredText(optionSection, saveKey, iniFile);
}

void SaveSettings(const std::filesystem::path &iniFile, SettingsStore &store,
                  MainWindowSettings &mainWindow, const SaveInputs &inputs)
{
    // When unchecked, the store and main window settings also keep their loaded values, not only
    // the file.
    if (!inputs.isChecked(saveWindowSettingsItem))
        return;
    // first becomes 2 on every save, so the next start no longer sees the first-run mark 1.
    mainWindow.saveSetting = padded250(u"1"_s);
    store.firstRunSetting = padded250(u"2"_s);
    for (const MainWindowKey &key : mainWindowKeys)
        mainWindow.*key.field = qRound(inputs.*key.source);
    mainWindow.windowState = inputs.windowState;
    for (std::size_t i = 0; i < glyphSetChoices.size(); ++i)
        store.glyphSetSettings[i] = padded250(flagText(inputs.isChecked(glyphSetChoices[i].menuItem)));
    for (std::size_t i = 0; i < optionKeys.size(); ++i)
        store.optionSettings[i] = padded250(flagText(inputs.isChecked(optionKeys[i].menuItem)));
    mainWindow.fontNameSetting = inputs.fontNameText;
    // storedNumber keeps only the leading whole number: a box reading "12.5" stores 12, and "abc"
    // stores 0.
    mainWindow.fontSizeSetting = storedNumber(inputs.fontSizeText);
    store.copySetting = flagText(inputs.isChecked(copyToClipboardItem));
    // A failed write only prints a line. Either way, the store already holds the new values.
    if (!writeSettings(iniFile, store, mainWindow))
        std::cerr << "glyphkeep: some settings could not be written to " << iniFile.string() << '\n';
}
