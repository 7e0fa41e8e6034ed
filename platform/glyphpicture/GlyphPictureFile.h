#pragma once

#include "GlyphBitmap.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The glyph picture file: an uncompressed 8-bit palette bitmap (Windows BMP)
// of exactly the glyph's ink box, little-endian throughout:
//   0   "BM", file size (122 + pixel bytes), two reserved zeros, pixel offset 122
//   14  header size 40, width, height (positive: rows bottom-up), 1 plane,
//       8 bits a pixel, no compression, pixel bytes, pixels per metre twice,
//       17 colours used, 17 important
//   54  the palette, 17 entries of blue, green, red, 0: white to the text colour
//   122 the rows, the glyph's last row first, each of GlyphBitmap::stride bytes
// The grey levels of the bitmap are the palette indexes.
namespace glyphPictureFile {

constexpr int headerBytes = 122;
constexpr int paletteEntries = 17;

// dpi * 39.37, rounded to the nearest whole number, halves to even.
std::int32_t pixelsPerMetre(int dpi);

// Entry i of 17: 255 + (c - 255) * i / 16 for each channel c of the colour
// (red in bits 0-7), rounded halves to even; as blue, green, red, 0.
std::array<std::uint8_t, 4> paletteEntry(std::uint32_t color, int index);

QByteArray bytes(const GlyphBitmap &bitmap, std::uint32_t color, int dpi);

// Writes the bytes whole to the open file; false when they cannot all be written.
bool writeAll(int fd, const QByteArray &bytes);

} // namespace glyphPictureFile
