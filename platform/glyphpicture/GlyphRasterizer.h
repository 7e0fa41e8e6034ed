#pragma once

#include "GlyphBitmap.h"

#include <QString>

#include <memory>
#include <optional>

// Draws one character of an installed font family in 17 grey levels, with
// FreeType on the face that fontconfig finds for the family. Faces stay open
// for the object's life. Main thread only.
class GlyphRasterizer {
public:
    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer &) = delete;
    GlyphRasterizer &operator=(const GlyphRasterizer &) = delete;

    // The ink box of the character drawn at an em height of `pixels` by the
    // first face that has it among those that answer to the family: its own,
    // then those of the families the configuration binds to the name (a
    // linked font of private-use characters); fontconfig's silent fallback to
    // unrelated families is refused. Bold and italic are made up when the
    // face has no such style. nullopt when no such face has the character,
    // or when it leaves no ink (a blank).
    std::optional<GlyphBitmap> draw(const QString &family, bool bold, bool italic, int pixels,
                                    char32_t character);

    // Whether any face answers to the family (its own or one the
    // configuration binds to the name).
    bool knows(const QString &family);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
