#pragma once

#include <QString>

struct SharedState;

// Font names that follow the regular-script style the user chose (fontName:
// "標楷體" or "細明體"). Names compare exactly; each rule replaces at most the
// first occurrence, and fonts of the other scripts never change.

// A tree row's font name as a script selector: "細明體" leads back to
// "標楷體" under the 細明體 style.
QString MapStyleFontName(const SharedState &state, const QString &name);
// Under the 細明體 style the first "標楷體" in the name becomes "細明體"
// ("標楷體外字集三" -> "細明體外字集三").
QString KaiToMingFontName(const SharedState &state, const QString &name);
// The name in the current style, whichever style it was given in.
QString AdaptFontNameToStyle(const SharedState &state, const QString &name);
