/*
 * Draws a value one code point at a time into fresh picture files and returns their paths only
 * when all of them were drawn; on a failure it returns nullopt, keeps none of this value's files,
 * and records the font when the renderer has no face of it.
 */
#include "GlyphPictureWriter.h"

#include "FontCvtBitmap.h"
#include "GlyphPictureFolder.h"

#include <vector>

GlyphPictureWriter::GlyphPictureWriter(std::optional<std::filesystem::path> folder, FontCvtBitmap &renderer)
    : folder(std::move(folder))
    , renderer(renderer)
{
}

std::optional<QStringList> GlyphPictureWriter::draw(const QString &value, const office::CharFormat &format)
{
    if (!folder || value.isEmpty())
        return std::nullopt;
    const GlyphFont font{format.fontName, format.size, format.bold, format.italic,
                         format.underline, format.strikeOut, format.color};
    std::vector<glyphPictureFolder::PictureFile> drawn; // removed again unless every character is drawn
    // toUcs4 makes a surrogate pair into a single picture.
    for (const char32_t character : value.toUcs4()) {
        auto file = glyphPictureFolder::nextPictureFile(*folder, WordPictureCount, lastPictureNumber);
        if (!file)
            return std::nullopt;
        if (!renderer.FontCharToBitmap(font, QString::fromUcs4(&character, 1), *file, dotsPerInch)) {
            if (!renderer.HasFont(font.name))
                missingFont_ = font.name;
            return std::nullopt;
        }
        drawn.push_back(*std::move(file));
    }
    QStringList files;
    for (glyphPictureFolder::PictureFile &file : drawn) {
        // The files are kept only now, once the whole value is drawn.
        file.keep();
        files << QString::fromStdU16String(file.path().u16string());
    }
    return files;
}
