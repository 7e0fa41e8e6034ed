#pragma once

#include "office/CharFormat.h"

#include <QString>

#include <cstdint>
#include <optional>

// How a page's font attributes read as the character formats of the office
// hosts.
namespace office::page {

// The font of text that no element gives a face (the editor's default for
// Traditional Chinese pages).
inline const QString defaultPageFont = QStringLiteral("新細明體");

// The points of a page font size: "1" 8, "2" 10, "3" 12, "4" 14, "5" 18,
// "6" 24, "7" 36; any other text 12.
short FontSizeText(const QString &size);

// A colour written "#RRGGBB" (the "#" may be missing), "#RGB" or as one of
// the sixteen colour names of HTML 4, as a Windows colour value, red in the
// low byte: 0x00BBGGRR. nullopt for anything else, such as "NoColor".
std::optional<std::uint32_t> pageColor(const QString &text);

// Applies the declarations of a style attribute that a character format
// holds: font-family (its first family), font-size in pt or px, color,
// font-weight, font-style and text-decoration. Others are passed over.
void applyStyle(const QString &style, CharFormat &format);

} // namespace office::page
