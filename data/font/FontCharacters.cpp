/*
 * Opens face 0 of a font with FreeType, selects its Unicode character map and records every
 * character code that the map gives a glyph. unique_ptr deleters release the library and the face
 * on every return or throw.
 */
#include "FontCharacters.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

} // namespace

FontCharacters::FontCharacters(const std::filesystem::path &file)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        throw std::runtime_error("FreeType does not start");
    // Wrapping the library before opening the face frees it when that open throws; face is
    // declared later, so it is destroyed first.
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.c_str(), 0, &rawFace) != 0)
        throw std::runtime_error("not a font FreeType can read: " + file.string());
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0)
        throw std::runtime_error("no Unicode character map: " + file.string());
    FT_UInt glyph = 0;
    // FreeType ends the map walk with glyph index 0, which also stops the loop at once for an
    // empty map.
    for (FT_ULong c = FT_Get_First_Char(face.get(), &glyph); glyph != 0; c = FT_Get_Next_Char(face.get(), c, &glyph))
        m_characters.insert(char32_t(c));
}
