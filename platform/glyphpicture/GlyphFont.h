#pragma once

#include <QString>

#include <cstdint>

// The font of the text a glyph picture stands for, as the host's font object
// gives it.
struct GlyphFont {
    QString name;         // family name, such as "標楷體外字集一"
    double size = 12;     // points
    bool bold = false;
    bool italic = false;
    bool underline = false; // not drawn: a glyph's outline carries no underline
    bool strikeOut = false; // nor a strike-out
    std::uint32_t color = 0; // red in bits 0-7, green 8-15, blue 16-23; the rest ignored
};
