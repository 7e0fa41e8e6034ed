#pragma once

#include <cstdint>

// The kind of a window, kept as decimal text in every window's tag and in the
// shared activeWindowKind: 0 the main window, 1 to 10 the component palette
// showing that symbol class, 11 to 16 the tree windows.
using WindowKind = std::int16_t;

namespace windowKind {
inline constexpr WindowKind mainWindow = 0;
inline constexpr WindowKind firstPaletteClass = 1;
inline constexpr WindowKind lastStrokeFilteredClass = 8; // 八卦 and 符號 have no stroke filters
inline constexpr WindowKind lastPaletteClass = 10;
inline constexpr WindowKind derivation = 11;      // frm字形孳乳
inline constexpr WindowKind structure = 12;       // frm字形結構
inline constexpr WindowKind variantTable = 13;    // frm異體字表
inline constexpr WindowKind variantComponent = 14; // frm異體字根
inline constexpr WindowKind evolution = 15;       // frm字形演變
inline constexpr WindowKind index = 16;           // frm字形索引

constexpr bool isPalette(int kind) { return kind >= firstPaletteClass && kind <= lastPaletteClass; }
} // namespace windowKind
