#include "GlyphRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <QHash>

#include <map>
#include <tuple>
#include <vector>

namespace {

// A face file and what must be made up on it.
struct FaceChoice {
    QByteArray file;
    int index = 0;
    bool embolden = false;
    bool oblique = false;
};

using MatchKey = std::tuple<QString, bool, bool>;

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The family names that the configuration binds to the asked name as firmly
// as the name itself (the name and its "same" or "strong" aliases); the
// generic fallbacks it appends are bound weakly.
QStringList boundFamilies(FcPattern *pattern)
{
    QStringList names;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0;
         FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i)
        if (value.type == FcTypeString && binding == FcValueBindingStrong)
            names.append(QString::fromUtf8(reinterpret_cast<const char *>(value.u.s)));
    return names;
}

bool answersTo(FcPattern *font, const QStringList &families)
{
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (families.contains(QString::fromUtf8(reinterpret_cast<const char *>(name)),
                              Qt::CaseInsensitive))
            return true;
    return false;
}

// How a face of the fonts fontconfig offers is drawn: the configuration marks
// a face that needs made-up bold (embolden) or italic (a shear matrix); a face
// it leaves unmarked is judged by its own weight and slant.
std::optional<FaceChoice> faceChoice(FcPattern *font, bool bold, bool italic)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcBool embolden = FcFalse;
    FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcMatrix *shear = nullptr;
    const bool sheared =
        FcPatternGetMatrix(font, FC_MATRIX, 0, &shear) == FcResultMatch && shear->xy != 0;
    return FaceChoice{QByteArray(reinterpret_cast<const char *>(file)), index,
                      bold && (embolden || weight < FC_WEIGHT_DEMIBOLD),
                      italic && (sheared || slant == FC_SLANT_ROMAN)};
}

// The faces that answer to the family, best first: its own face, then the
// faces of the families the configuration binds to it (such as a linked font
// of private-use characters). Empty when fontconfig would only fall back to
// unrelated families.
std::vector<FaceChoice> findFaces(const QString &family, bool bold, bool italic)
{
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    const QStringList families = boundFamilies(pattern.get());
    FcResult result;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result), &FcFontSetDestroy);
    std::vector<FaceChoice> choices;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        // The fonts of other families are passed over before the costly
        // preparation, which keeps every family of a font it prepares.
        if (!answersTo(sorted->fonts[i], families))
            continue;
        const Pattern font(FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
        if (!font || !answersTo(font.get(), families))
            continue;
        if (std::optional<FaceChoice> choice = faceChoice(font.get(), bold, italic))
            choices.push_back(std::move(*choice));
    }
    return choices;
}

// 0-255 coverage to the 17 levels 0-16, to the nearest level.
char toLevel(unsigned char coverage)
{
    return static_cast<char>((coverage * 16 + 127) / 255);
}

std::optional<GlyphBitmap> drawGlyph(FT_Face face, FT_UInt glyph, const FaceChoice &choice,
                                     int pixels)
{
    // The outline with the font's own hinting only, never FreeType's auto-hinter,
    // which moves edges that the font puts on whole pixels.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0
        || FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;
    if (choice.embolden)
        FT_GlyphSlot_Embolden(face->glyph);
    if (choice.oblique)
        FT_GlyphSlot_Oblique(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return std::nullopt;
    const FT_Bitmap &source = face->glyph->bitmap;
    if (source.width == 0 || source.rows == 0 || source.pixel_mode != FT_PIXEL_MODE_GRAY)
        return std::nullopt;
    GlyphBitmap bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    const int stride = GlyphBitmap::stride(bitmap.width);
    bitmap.levels = QByteArray(qsizetype(stride) * bitmap.height, '\0');
    for (int row = 0; row < bitmap.height; ++row) {
        const unsigned char *in = source.buffer + qsizetype(row) * source.pitch;
        char *out = bitmap.levels.data() + qsizetype(row) * stride;
        for (int column = 0; column < bitmap.width; ++column)
            out[column] = toLevel(in[column]);
    }
    return bitmap;
}

} // namespace

struct GlyphRasterizer::Private {
    FT_Library library = nullptr;
    std::map<MatchKey, std::vector<FaceChoice>> matches;
    std::map<std::pair<QByteArray, int>, FT_Face> faces; // null: the file would not open

    const std::vector<FaceChoice> &facesOf(const QString &family, bool bold, bool italic)
    {
        const MatchKey key{family, bold, italic};
        auto match = matches.find(key);
        if (match == matches.end())
            match = matches.emplace(key, findFaces(family, bold, italic)).first;
        return match->second;
    }

    FT_Face face(const FaceChoice &choice)
    {
        const auto key = std::make_pair(choice.file, choice.index);
        if (const auto found = faces.find(key); found != faces.end())
            return found->second;
        FT_Face opened = nullptr;
        if (!library || FT_New_Face(library, choice.file.constData(), choice.index, &opened) != 0)
            opened = nullptr;
        faces.emplace(key, opened);
        return opened;
    }
};

GlyphRasterizer::GlyphRasterizer()
    : d(std::make_unique<Private>())
{
    if (FT_Init_FreeType(&d->library) != 0)
        d->library = nullptr;
}

GlyphRasterizer::~GlyphRasterizer()
{
    for (const auto &[key, face] : d->faces)
        if (face)
            FT_Done_Face(face);
    if (d->library)
        FT_Done_FreeType(d->library);
}

bool GlyphRasterizer::knows(const QString &family)
{
    return !d->facesOf(family, false, false).empty();
}

std::optional<GlyphBitmap> GlyphRasterizer::draw(const QString &family, bool bold, bool italic,
                                                 int pixels, char32_t character)
{
    if (pixels <= 0)
        return std::nullopt;
    // The first face that has the character draws it.
    for (const FaceChoice &choice : d->facesOf(family, bold, italic)) {
        FT_Face face = d->face(choice);
        if (!face)
            continue;
        if (const FT_UInt glyph = FT_Get_Char_Index(face, character); glyph != 0)
            return drawGlyph(face, glyph, choice, pixels);
    }
    return std::nullopt;
}
