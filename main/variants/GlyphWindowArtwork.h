#pragma once

#include "Picture.h"

#include <span>

// Pictures of the glyph windows, drawn in code: the lock pin and the
// variant-category badges. 16 x 16 pixels on a transparent background; each
// picture's id is the name of the image that holds it in the window.
namespace glyphWindowArtwork {

// "imgPin", the open pin of an unlocked window; "imgPinPush", the pin pushed
// in, of a locked one.
Picture pin();
Picture pushedPin();

// "imgVariantComponent", a component of a variant-component group that is
// written as itself (no formula): an outlined square divided like a
// composition, the look of a building part, with nothing of a warning.
Picture variantComponent();

// A variant category (類別) and the picture the variant table shows for it.
struct CategoryPicture {
    int category; // the picture-list number
    Picture picture;
};
// The twelve pictures, "imgNull" (entry 0) and one per variant category:
// 2 簡化字, 3 小篆, 4 或體, 5 古文, 6 籀文, 7 俗字, 8 奇字, 11 金文,
// 12 甲骨文, 13 楚系文字, 99 訛字.
std::span<const CategoryPicture> categoryPictures();
// True for the categories that have a picture (not 0).
bool hasCategoryPicture(int category);

} // namespace glyphWindowArtwork
