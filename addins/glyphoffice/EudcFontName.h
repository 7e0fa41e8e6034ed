#pragma once

#include <QString>

// The extension font of font set 1 to 8 in the style of a base font: the
// Kai fonts "標楷體外字集一" to "標楷體外字集八" when the base name holds "楷",
// else the Ming fonts "細明體外字集一" to "細明體外字集八"; "" for any other set.
QString EudcFontName(const QString &base, int fontSet);

// The component font in the style of a base font: "標楷體" (Kai) when the
// base name holds "楷", else "細明體". Its glyphs stand for every glyph in
// pictures, in any document font.
QString ComponentFontName(const QString &base);
