#pragma once

#include "office/CharFormat.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

class FontCvtBitmap;

// The glyph pictures of one conversion run: each character of a value drawn
// in the text's font at 600 dots per inch into the next free picture file
// "~cpN.bmp" of the picture folder, N sought from 1 at every run.
class GlyphPictureWriter {
public:
    static constexpr int dotsPerInch = 600;

    // `folder` is the run's picture folder, nullopt when it could not be made
    // (then no picture is drawn).
    GlyphPictureWriter(std::optional<std::filesystem::path> folder, FontCvtBitmap &renderer);

    // One picture file per character (code point) of the value, in order; nullopt
    // when any of them cannot be drawn, so that the value stays text.
    std::optional<QStringList> draw(const QString &value, const office::CharFormat &format);

    // The font of a picture that could not be drawn because no face of it is
    // installed; "" while every font was found.
    const QString &missingFont() const { return missingFont_; }

    short WordPictureCount = 0; // the pictures of the run so far
    int lastPictureNumber = 0;  // the file number of the last of them

private:
    std::optional<std::filesystem::path> folder;
    FontCvtBitmap &renderer;
    QString missingFont_;
};
