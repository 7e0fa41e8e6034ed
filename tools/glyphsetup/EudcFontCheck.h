#pragma once

#include <QString>

#include <optional>

// Whether a file is a font the installer may link as the EUDC font: FreeType
// opens it (the first face of a collection) and it draws an outline for the
// join of kind 1 (U+F6A4), which the component font holds with the other
// composition symbols. A font cut short or with its tables zeroed fails:
// fontconfig would still name it, after its file, and link a font that draws
// nothing.
namespace eudcFontCheck {

enum class Problem {
    Missing,          // no such file
    NotAFont,         // FreeType cannot open it, or it has no Unicode character map
    NoComponentGlyph, // no glyph on U+F6A4, or one that does not load or has no outline
};

// nullopt when the file is such a font.
std::optional<Problem> problemOf(const QString &fontFile);

} // namespace eudcFontCheck
