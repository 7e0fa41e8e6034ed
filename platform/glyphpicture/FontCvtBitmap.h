#pragma once

#include "GlyphFont.h"
#include "GlyphPictureFolder.h"
#include "GlyphRasterizer.h"

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>

#include <filesystem>
#include <optional>

// Glyph pictures: one character of the document's font drawn into a picture
// file (glyphPictureFile's format), so that a document shows characters of the
// extension fonts on machines without them.
class FontCvtBitmap {
public:
    // `screenDpi` stands for the screen's resolution where a caller asks for
    // a dpi of 0.
    explicit FontCvtBitmap(int screenDpi = defaultScreenDpi());

    // Draws the first character of `character` in the font at `dpi` dots per
    // inch (0: the screen's) into `file`, replacing the file whole (a longer
    // old file leaves nothing behind) or leaving it as it was on failure. The
    // character is looked up by its Unicode code point. False, with no file
    // written, when the font's family is not installed, its face lacks the
    // character, the character is a blank, or the file cannot be written; the
    // caller then keeps the text. `size` receives the picture's width and
    // height in pixels on success.
    bool FontCharToBitmap(const GlyphFont &font, const QString &character,
                          const std::filesystem::path &file, int dpi, QSize *size = nullptr);
    // The same into a picture file just claimed, written in place: a picture
    // that cannot be drawn or written leaves the claim to be removed.
    bool FontCharToBitmap(const GlyphFont &font, const QString &character,
                          glyphPictureFolder::PictureFile &file, int dpi, QSize *size = nullptr);

    // Whether a face of the family is installed (its own or one the
    // configuration binds to the name).
    bool HasFont(const QString &family) { return rasterizer.knows(family); }

    // Whether the first character is a standard Big5 character: its code page
    // 950 code lies in A440-C67E or C940-F9D5. False for "", ASCII, the Big5
    // symbols, the user-defined rows and what code page 950 lacks.
    static bool IsBig5Character(const QString &character);

    // The font height in pixels that the size asks for: -(points * 20 * dpi /
    // 1440), rounded to the nearest whole number, halves to even (negative:
    // the character's em height, not its cell height).
    static int fontHeight(double points, int dpi);

    // The resolution a picture asked at `dpi` is drawn at (0: the screen's).
    int resolution(int dpi) const { return dpi > 0 ? dpi : screenDpi; }

    // GLYPHKEEP_SCREEN_DPI when it holds a positive number, else 96.
    static int defaultScreenDpi();

private:
    // The picture file's bytes of the character; nullopt when it cannot be drawn.
    std::optional<QByteArray> picture(const GlyphFont &font, const QString &character, int dpi, QSize *size);

    // A picture drawn once is drawn again from its bytes: pages repeat
    // their glyphs, each occurrence in a picture file of its own.
    struct DrawnKey {
        QString family;
        bool bold;
        bool italic;
        int pixels;
        char32_t codePoint;
        std::uint32_t color;
        int resolution;
        bool operator==(const DrawnKey &) const = default;
        friend size_t qHash(const DrawnKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.family, key.bold, key.italic, key.pixels, key.codePoint, key.color,
                              key.resolution);
        }
    };
    struct Drawn {
        QByteArray bytes;
        QSize size;
    };
    static constexpr qsizetype maxDrawn = 256;

    GlyphRasterizer rasterizer;
    QHash<DrawnKey, Drawn> drawn;
    int screenDpi;
};
