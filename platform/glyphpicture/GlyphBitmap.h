#pragma once

#include <QByteArray>

// One glyph's ink box in 17 grey levels, 0 (no ink) to 16 (full ink), one byte
// a pixel, the top row first, each row padded to a multiple of 4 bytes.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    QByteArray levels; // height * stride(width) bytes

    // ((8 * width + 31) >> 5) << 2: the width rounded up to a multiple of 4.
    static int stride(int width) { return ((8 * width + 31) >> 5) << 2; }
};
