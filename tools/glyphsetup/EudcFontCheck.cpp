/*
 * Checks a font file with FreeType. The file must exist, open as face 0 and have a Unicode map,
 * and the join of kind 1 must load as a real outline. Each library and face is released by its
 * deleter on every return.
 */
#include "EudcFontCheck.h"

#include "CompositionSymbols.h"

#include <QFile>
#include <QFileInfo>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace eudcFontCheck {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Loads the glyph unscaled: a glyph whose data lies beyond the file's end
// fails, or loads without contours.
bool hasOutline(FT_Face face, char32_t character)
{
    // Index 0 is the missing glyph, which is treated as no glyph.
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    // FT_LOAD_NO_SCALE needs no size to be set; bitmap strikes are skipped so that only an outline
    // counts.
    return glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0
        && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0;
}

} // namespace

std::optional<Problem> problemOf(const QString &fontFile)
{
    if (!QFileInfo(fontFile).isFile())
        return Problem::Missing;
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        return Problem::NotAFont;
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), QFile::encodeName(fontFile).constData(), 0, &rawFace) != 0)
        return Problem::NotAFont;
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    // Without a Unicode map the lookup by code point would not be meaningful.
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0)
        return Problem::NotAFont;
    if (!hasOutline(face.get(), compositionSymbols::kind1Operator))
        return Problem::NoComponentGlyph;
    return std::nullopt;
}

} // namespace eudcFontCheck
