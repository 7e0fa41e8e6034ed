#pragma once

#include <QString>

#include <array>
#include <charconv>

// The values of the settings file glyphkeep.ini while the program runs. Most
// entries are fixed-width texts that hold a whole number: the value
// left-aligned, then blanks to storedTextWidth characters. Readers take them
// with storedNumber() or isFlagSet(), which ignore the blanks.

inline constexpr qsizetype storedTextWidth = 250;

// The record of one child window, each field a stored text: the open flag,
// the state (0 normal, 1 minimized, 2 maximized), then place and size in
// twips within the main window's client area.
struct WindowSettingRecord {
    QString open;
    QString winstate;
    QString left;
    QString top;
    QString width;
    QString height;

    friend bool operator==(const WindowSettingRecord &, const WindowSettingRecord &) = default;
};

// The part of the settings kept in the shared state. The arrays follow the
// settings tables: glyphSetChoices (ScriptTables.h), windowSections and
// optionKeys (SettingsTables.h).
struct SettingsStore {
    QString firstRunSetting; // 1 marks a first run
    std::array<QString, 9> glyphSetSettings;
    std::array<WindowSettingRecord, 7> windowSettingRecords;
    // Key zorder of each window section: the window's place in the stacking
    // of the open child windows at shut-down, 1 the lowest; 0 when closed.
    std::array<QString, 7> stackingPlaces;
    std::array<QString, 24> optionSettings;
    QString copySetting; // "1" or "0", no padding
};

// The main window's state beside its place: 0 normal, 2 maximized (the
// numbers of a child window's record), 3 full screen. A window minimized at
// exit comes back normal.
namespace mainWindowState {
inline constexpr int normal = 0;
inline constexpr int maximized = 2;
inline constexpr int fullScreen = 3;
} // namespace mainWindowState

// The part of the settings the main window keeps for itself.
struct MainWindowSettings {
    // The main window's place and size in the normal state, twips.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString fontNameSetting; // any length
    int fontSizeSetting = 0;
    QString saveSetting; // stored text
    int windowState = mainWindowState::normal; // [Window] winstate

    friend bool operator==(const MainWindowSettings &, const MainWindowSettings &) = default;
};

// The value left-aligned in a stored text: blanks to the full width, a longer
// value cut.
inline QString padded250(const QString &value)
{
    return value.leftJustified(storedTextWidth, u' ', true);
}

// The whole number at the start of a stored text: an optional minus sign,
// then decimal digits; what follows ("pt", a fraction, blanks) is ignored.
// Blanks before it are skipped. 0 when the text does not begin with a whole
// number that fits an int.
inline int storedNumber(const QString &text)
{
    const QByteArray digits = text.trimmed().toLatin1();
    int number = 0;
    std::from_chars(digits.cbegin(), digits.cend(), number);
    return number;
}

// A stored flag is set only when its text reads as the number 1: "1" and "01"
// are set, "2", "-1", "0" and "" are not.
inline bool isFlagSet(const QString &text)
{
    return storedNumber(text) == 1;
}
