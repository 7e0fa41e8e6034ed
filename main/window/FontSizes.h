#pragma once

#include <QStringList>

// The display sizes offered by the main window's size box and the font
// dialog: 10 to 40 in steps of 2, then 44, 48, 52, 60 and 72 points.
QStringList fontSizeItems();

// The size of the texts of the main window's attribute and symbol bars.
inline constexpr int barFontPoints = 12;

// The size of the symbols and components in the list of the symbol box
// cbo符號.
inline constexpr int symbolListPoints = 24;
