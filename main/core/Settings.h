#pragma once

#include "SettingsStore.h"

#include <QString>

#include <filesystem>
#include <functional>

// What SaveSettings reads of the main window at shut-down.
struct SaveInputs {
    std::function<bool(const QString &menuItem)> isChecked; // check mark by menu item name
    QString fontNameText; // cbo字型名稱
    QString fontSizeText; // cbo字體大小
    // The main window's place and size in the normal state, twips, and its
    // state (mainWindowState).
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int windowState = mainWindowState::normal;
};

// Reads every key of the settings file into the store, one read per key. A
// missing file, section or key, an empty value or one that does not begin
// with a whole number gives 0; fontname gives "標楷體" only when its key is
// missing. Numbers go into the stored texts as decimal text.
void LoadSettings(const std::filesystem::path &iniFile, SettingsStore &store,
                  MainWindowSettings &mainWindow);

// While mnu_儲存視窗設定 is checked: brings the store up to date from the main
// window (first 2, save 1, the check marks, the font boxes, the place and size
// rounded to whole twips, the state) and writes its 92 keys, each in place, so every
// other line of the file stays. The window records and stacking places are
// written as they stand.
// The keys go in one replacement of the file: a save that dies on the way
// leaves the file as it was. A key whose value cannot be written (a line
// break in the font name) is left out, the others are written; that, or a
// save that fails, is reported by one line on standard error. Unchecked: the
// file is not touched.
void SaveSettings(const std::filesystem::path &iniFile, SettingsStore &store,
                  MainWindowSettings &mainWindow, const SaveInputs &inputs);
