#pragma once

#include <QString>
#include <cstdint>

namespace office {

// The character attributes a host reads and writes: the font a glyph is
// written in, and what a glyph picture copies (size, weight, slant, colour).
// `fontName` is the font of Chinese text (the Asian font where a host keeps
// Western and Asian fonts apart). `color` is 0x00BBGGRR, as Windows colours.
struct CharFormat {
    QString fontName;
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    std::uint32_t color = 0;

    bool operator==(const CharFormat&) const = default;
};

} // namespace office
