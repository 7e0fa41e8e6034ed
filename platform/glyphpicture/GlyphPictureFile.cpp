/*
 * Turns a GlyphBitmap into the bytes of an 8-bit palette BMP and writes such bytes to an open
 * file. bytes() lays down the headers through put16 and put32, adds the 17 palette entries from
 * paletteEntry, then copies the glyph's rows; writeAll sends the result to a descriptor.
 */
#include "GlyphPictureFile.h"

#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace glyphPictureFile {
namespace {

void put16(QByteArray &out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

std::uint8_t towardColour(std::uint32_t channel, int index)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double value = 255.0 + (double(channel) - 255.0) * index / 16.0;
    return static_cast<std::uint8_t>(std::nearbyint(value));
}

} // namespace

std::int32_t pixelsPerMetre(int dpi)
{
    // At 96 dpi: 96 * 39.37 = 3779.52, written as 3780.
    return static_cast<std::int32_t>(std::nearbyint(dpi * 39.37));
}

std::array<std::uint8_t, 4> paletteEntry(std::uint32_t color, int index)
{
    const std::uint32_t red = color & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = (color >> 16) & 0xFF;
    // The colour keeps red in its low byte, but a palette entry is stored blue first.
    return {towardColour(blue, index), towardColour(green, index), towardColour(red, index), 0};
}

QByteArray bytes(const GlyphBitmap &bitmap, std::uint32_t color, int dpi)
{
    const int stride = GlyphBitmap::stride(bitmap.width);
    // A width of 5 gives a stride of 8, so a height of 10 makes 80 pixel bytes.
    const auto imageSize = static_cast<std::uint32_t>(stride * bitmap.height);
    const std::int32_t resolution = pixelsPerMetre(dpi);
    QByteArray out;
    out.reserve(headerBytes + int(imageSize));
    out.append("BM", 2);
    put32(out, headerBytes + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, headerBytes);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(bitmap.width));
    put32(out, static_cast<std::uint32_t>(bitmap.height));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, imageSize);
    put32(out, static_cast<std::uint32_t>(resolution));
    put32(out, static_cast<std::uint32_t>(resolution));
    put32(out, paletteEntries);
    put32(out, paletteEntries);
    for (int i = 0; i < paletteEntries; ++i) {
        const auto entry = paletteEntry(color, i);
        out.append(reinterpret_cast<const char *>(entry.data()), 4);
    }
    // The height is written as positive, which means bottom-up rows, so the glyph's last row goes
    // first.
    for (int row = bitmap.height - 1; row >= 0; --row)
        out.append(bitmap.levels.constData() + qsizetype(row) * stride, stride);
    return out;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t result = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (result < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure, so the loop cannot spin without progress.
        if (result <= 0)
            return false;
        // A partial write resumes from the first unwritten byte.
        written += result;
    }
    return true;
}

} // namespace glyphPictureFile
