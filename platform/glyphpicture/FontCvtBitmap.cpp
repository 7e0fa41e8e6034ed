/*
 * Draws one character in a font as picture bytes and writes them to a file. picture() rasterizes
 * the glyph at a pixel height worked out from the point size and resolution. It caches the bytes
 * and size by font, size, colour, code point and resolution, and empties the cache whole once it
 * reaches its limit. Files are replaced through a temporary file and a rename, or written through
 * a PictureFile; IsBig5Character checks a character against code page 950.
 */
#include "FontCvtBitmap.h"

#include "Codepage950.h"
#include "GlyphPictureFile.h"

#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// A new file of a fresh name in the folder, created exclusively with the
// user's umask (pictures are shared like the pages and documents that point
// at them); -1 when none can be made.
int createTemporary(const std::filesystem::path &folder, std::filesystem::path &name)
{
    // Up to 100 random names are tried. O_EXCL fails with EEXIST only when the name is taken, and
    // any other error ends the attempts at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder / ("~cp" + std::to_string(QRandomGenerator::global()->generate()) + ".tmp");
        // Mode 0666 is reduced by the umask, and O_CLOEXEC keeps the descriptor out of child
        // processes.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    // All 100 names were taken.
    return -1;
}

// Writes the file whole through a temporary file beside it and a rename, so
// that a failed write leaves the old file. Not synced to disk: a picture is
// made again at the next conversion, and a sync would cost more than drawing.
bool replaceFile(const std::filesystem::path &file, const QByteArray &contents)
{
    std::filesystem::path temporary;
    // The temporary file sits in the target's folder, so the rename stays on one file system and
    // replaces the file in one step.
    const int fd = createTemporary(file.parent_path(), temporary);
    if (fd < 0)
        return false;
    const bool written = glyphPictureFile::writeAll(fd, contents);
    // close can report a failed write, so its result counts toward success too.
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (written && closed)
        std::filesystem::rename(temporary, file, error);
    // On any failure the temporary file is removed and false is returned, which leaves the old
    // file in place.
    if (!written || !closed || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

// A dpi of zero or below falls back to 96.
FontCvtBitmap::FontCvtBitmap(int screenDpi)
    : screenDpi(screenDpi > 0 ? screenDpi : 96)
{
}

int FontCvtBitmap::defaultScreenDpi()
{
    bool ok = false;
    // ok is false when the variable is unset or not an integer, and a value of zero or below also
    // gives 96.
    const int dpi = qEnvironmentVariableIntValue("GLYPHKEEP_SCREEN_DPI", &ok);
    return ok && dpi > 0 ? dpi : 96;
}

int FontCvtBitmap::fontHeight(double points, int dpi)
{
    // points × 20 × dpi / 1440 equals points × dpi / 72: 12 points at 96 dpi give 16, returned as
    // -16. nearbyint rounds a half to even under the default rounding mode.
    return -static_cast<int>(std::nearbyint(points * 20.0 * dpi / 1440.0));
}

bool FontCvtBitmap::IsBig5Character(const QString &character)
{
    if (character.isEmpty())
        return false;
    // A surrogate pair takes both of its units; the min keeps a lone high surrogate at the end
    // within the string.
    const qsizetype length = character.at(0).isHighSurrogate() ? 2 : 1;
    const QByteArray code = codepage950::fromUnicode(QStringView(character).first(
        std::min(length, character.size())));
    // Only a two-byte code counts; a single byte, or no conversion, gives false.
    if (code.size() != 2)
        return false;
    // The two bytes are read unsigned and joined high byte first, then checked against two ranges
    // of codes.
    const int value = (static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1]);
    return (value >= 0xA440 && value <= 0xC67E) || (value >= 0xC940 && value <= 0xF9D5);
}

std::optional<QByteArray> FontCvtBitmap::picture(const GlyphFont &font, const QString &character, int dpi,
                                                 QSize *size)
{
    if (character.isEmpty())
        return std::nullopt;
    const int resolution = this->resolution(dpi);
    // Only the first code point is drawn; any later characters are ignored.
    const char32_t codePoint = character.toUcs4().constFirst();
    // The rasterizer and the cache key take the height as a positive pixel count.
    const int pixels = std::abs(fontHeight(font.size, resolution));
    // Every argument that changes the drawn bytes is part of the key, including colour and
    // resolution, so a cached picture is only reused for the same drawing.
    const DrawnKey key{font.name, font.bold, font.italic, pixels, codePoint, font.color, resolution};
    auto found = drawn.constFind(key);
    if (found == drawn.constEnd()) {
        const std::optional<GlyphBitmap> bitmap = rasterizer.draw(font.name, font.bold, font.italic, pixels, codePoint);
        // A glyph that cannot be drawn is not cached, so it is tried again on the next call.
        if (!bitmap)
            return std::nullopt;
        // Reaching maxDrawn empties the whole cache rather than dropping a single entry.
        if (drawn.size() >= maxDrawn)
            drawn.clear();
        found = drawn.insert(key, {glyphPictureFile::bytes(*bitmap, font.color, resolution),
                                   QSize(bitmap->width, bitmap->height)});
    }
    if (size)
        *size = found->size;
    return found->bytes;
}

bool FontCvtBitmap::FontCharToBitmap(const GlyphFont &font, const QString &character,
                                     const std::filesystem::path &file, int dpi, QSize *size)
{
    QSize drawn;
    const std::optional<QByteArray> bytes = picture(font, character, dpi, &drawn);
    // size is set only on success, so the caller's value is left alone on failure.
    if (!bytes || !replaceFile(file, *bytes))
        return false;
    if (size)
        *size = drawn;
    return true;
}

bool FontCvtBitmap::FontCharToBitmap(const GlyphFont &font, const QString &character,
                                     glyphPictureFolder::PictureFile &file, int dpi, QSize *size)
{
    QSize drawn;
    const std::optional<QByteArray> bytes = picture(font, character, dpi, &drawn);
    // The same bytes go to the PictureFile, which does its own writing.
    if (!bytes || !file.write(*bytes))
        return false;
    if (size)
        *size = drawn;
    return true;
}
