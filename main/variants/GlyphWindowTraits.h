#pragma once

#include "SharedState.h"
#include "WindowKind.h"

#include <QSize>

#include <initializer_list>

// How one of the four glyph windows differs from the others in their shared
// frame.
struct GlyphWindowTraits {
    WindowKind kind;
    const char16_t *name;          // the window's objectName
    const char16_t *caption;       // unlocked; locked adds "(鎖定)"
    bool SharedState::*openFlag;   // set at load, cleared at unload
    QString SharedState::*statusText; // shown on activation
    const char16_t *menuItem;      // set enabled at unload
    QSize designSize;              // client area, twips
    // The variant windows: an Esc key that cancels a load, an empty tree
    // until the first load, a selection that acts on any row of a loaded
    // tree, and their own status line shown again after a selection. The
    // other windows act on one-character rows only, and run their selection
    // step again when activated.
    bool variantWindow;
    bool placeholderRow;           // an empty row until the first load
    bool focusSetsActiveKind;
    // Windows loaded after a selection, in this order; a list with static
    // storage.
    std::initializer_list<WindowKind> loadOrder;
};
