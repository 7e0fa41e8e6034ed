#include "FontCvtBitmap.h"

#include "Codepage950.h"
#include "GlyphPictureFile.h"

#include <QTemporaryFile>

#include <cmath>
#include <cstdlib>

namespace {

// Writes the file whole through a temporary file beside it and a rename, so
// that a failed write leaves the old file. Not synced to disk: a picture is
// made again at the next conversion, and a sync would cost more than drawing.
bool replaceFile(const std::filesystem::path &file, const QByteArray &contents)
{
    QTemporaryFile temporary(
        QString::fromStdU16String((file.parent_path() / "~cpXXXXXX.tmp").u16string()));
    if (!temporary.open() || temporary.write(contents) != contents.size() || !temporary.flush())
        return false;
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()), file,
                            error);
    if (error)
        return false;
    temporary.setAutoRemove(false); // renamed: nothing left to remove
    return true;
}

} // namespace

FontCvtBitmap::FontCvtBitmap(int screenDpi)
    : screenDpi(screenDpi > 0 ? screenDpi : 96)
{
}

int FontCvtBitmap::defaultScreenDpi()
{
    bool ok = false;
    const int dpi = qEnvironmentVariableIntValue("GLYPHKEEP_SCREEN_DPI", &ok);
    return ok && dpi > 0 ? dpi : 96;
}

int FontCvtBitmap::fontHeight(double points, int dpi)
{
    return -static_cast<int>(std::nearbyint(points * 20.0 * dpi / 1440.0));
}

bool FontCvtBitmap::IsBig5Character(const QString &character)
{
    if (character.isEmpty())
        return false;
    const qsizetype length = character.at(0).isHighSurrogate() ? 2 : 1;
    const QByteArray code = codepage950::fromUnicode(QStringView(character).first(
        std::min(length, character.size())));
    if (code.size() != 2)
        return false;
    const int value = (static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1]);
    return (value >= 0xA440 && value <= 0xC67E) || (value >= 0xC940 && value <= 0xF9D5);
}

bool FontCvtBitmap::FontCharToBitmap(const GlyphFont &font, const QString &character,
                                     const std::filesystem::path &file, int dpi, QSize *size)
{
    if (character.isEmpty())
        return false;
    const int resolution = dpi > 0 ? dpi : screenDpi;
    const char32_t codePoint = character.toUcs4().constFirst();
    const std::optional<GlyphBitmap> bitmap =
        rasterizer.draw(font.name, font.bold, font.italic,
                        std::abs(fontHeight(font.size, resolution)), codePoint);
    if (!bitmap)
        return false;
    if (!replaceFile(file, glyphPictureFile::bytes(*bitmap, font.color, resolution)))
        return false;
    if (size)
        *size = QSize(bitmap->width, bitmap->height);
    return true;
}
