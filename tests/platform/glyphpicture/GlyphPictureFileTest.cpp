/*
 * Checks the bytes glyphPictureFile produces for an 8-bit BMP: the headers, a 17-entry palette
 * shaded from white to the text colour, and rows written bottom up and padded to four bytes. It
 * also checks the half-to-even rounding of pixels per metre and of FontCvtBitmap's negative font
 * height. Small helpers build little-endian bytes, so the expected file is assembled field by
 * field.
 */
#include "FontCvtBitmap.h"
#include "GlyphPictureFile.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The char cast truncates each value to one byte.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray le32(std::uint32_t v)
{
    return bytesOf({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

QByteArray le16(std::uint16_t v)
{
    return bytesOf({v & 0xFF, v >> 8});
}

// A glyph 3 pixels wide and 2 high: the top row 16, 8, 0, the bottom row 1, 2, 3.
GlyphBitmap smallGlyph()
{
    GlyphBitmap bitmap{3, 2, QByteArray()};
    // Levels are held top row first, each row padded to the 4-byte stride.
    bitmap.levels = QByteArray("\x10\x08\x00\x00\x01\x02\x03\x00", 8);
    return bitmap;
}

TEST(GlyphPictureFile, HeadersPaletteAndBottomUpRowsByteForByte)
{
    QByteArray expected;
    expected += "BM" + le32(122 + 8) + le16(0) + le16(0) + le32(122);
    // A positive height of 2 marks bottom-up rows; then come 8 bits per pixel, no compression, an
    // 8-byte image, 600 dpi as 23622 pixels per metre, and 17 colours used and important.
    expected += le32(40) + le32(3) + le32(2) + le16(1) + le16(8) + le32(0) + le32(8)
        + le32(23622) + le32(23622) + le32(17) + le32(17);
    // Black text: 255, 239, ..., 143, 128 (127.5 to even), 112, ..., 16, 0.
    const int grey[17] = {255, 239, 223, 207, 191, 175, 159, 143, 128,
                          112, 96,  80,  64,  48,  32,  16,  0};
    for (int level : grey)
        expected += bytesOf({level, level, level, 0});
    expected += QByteArray("\x01\x02\x03\x00\x10\x08\x00\x00", 8); // last row first
    EXPECT_EQ(glyphPictureFile::bytes(smallGlyph(), 0, 600), expected);
}

TEST(GlyphPictureFile, PaletteRunsFromWhiteToTheTextColour)
{
    constexpr std::uint32_t red = 0x0000FF;
    // Level 1 is 255 − 255/16 = 239.06, rounded to 239 for blue and green; red stays 255 at every
    // level.
    EXPECT_EQ(glyphPictureFile::paletteEntry(red, 16), (std::array<std::uint8_t, 4>{0, 0, 255, 0}));
    EXPECT_EQ(glyphPictureFile::paletteEntry(red, 1),
              (std::array<std::uint8_t, 4>{239, 239, 255, 0}));
    EXPECT_EQ(glyphPictureFile::paletteEntry(red, 0),
              (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
    // Blue in bits 16-23, green in 8-15; the bits above are ignored.
    EXPECT_EQ(glyphPictureFile::paletteEntry(0xFF102030, 16),
              (std::array<std::uint8_t, 4>{0x10, 0x20, 0x30, 0}));
}

class Measures : public testing::TestWithParam<std::tuple<int, int>> {};

// The stride is the width rounded up to a multiple of four, so 45 becomes 48.
TEST_P(Measures, RowsArePaddedToFourBytes)
{
    EXPECT_EQ(GlyphBitmap::stride(std::get<0>(GetParam())), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Widths, Measures,
                         testing::Values(std::tuple(1, 4), std::tuple(4, 4), std::tuple(5, 8),
                                         std::tuple(45, 48), std::tuple(48, 48)));

TEST(GlyphPictureFile, ResolutionAndFontHeightRoundHalvesToEven)
{
    EXPECT_EQ(glyphPictureFile::pixelsPerMetre(600), 23622);
    EXPECT_EQ(glyphPictureFile::pixelsPerMetre(96), 3780);
    // The height is given negative: 12 × 600 / 72 = 100 pixels gives -100.
    EXPECT_EQ(FontCvtBitmap::fontHeight(12, 600), -100);
    EXPECT_EQ(FontCvtBitmap::fontHeight(10.5, 600), -88); // 87.5
    EXPECT_EQ(FontCvtBitmap::fontHeight(10.5, 96), -14);
    EXPECT_EQ(FontCvtBitmap::fontHeight(13.5, 96), -18);
    EXPECT_EQ(FontCvtBitmap::fontHeight(9.75, 96), -13);  // 13.0
    EXPECT_EQ(FontCvtBitmap::fontHeight(8.25, 120), -14); // 13.75
    EXPECT_EQ(FontCvtBitmap::fontHeight(1.5, 120), -2);   // 2.5 to even
}

} // namespace
