#pragma once

#include <span>

// One item of the exclusive glyph-set and script choice of the menu 字集.
struct GlyphSetChoice {
    const char16_t *menuItem;
    const char16_t *scriptName; // currentScriptName after the choice
};

// The nine items in menu order.
std::span<const GlyphSetChoice> glyphSetChoices();

// The option items whose command flips their own check mark and does
// nothing else.
std::span<const char16_t *const> toggledOptionItems();
