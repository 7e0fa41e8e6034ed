#pragma once

#include "WindowKind.h"

#include <cstdint>
#include <vector>

// One of the eight ready arrangements of the child windows: the simple
// layouts 簡易瀏覽一 to 簡易瀏覽四 (three windows side by side) and the
// advanced layouts 預設瀏覽一 to 預設瀏覽四 (three columns, one or two of them
// holding two windows, one over the other).
struct WindowLayout {
    // Stands for the component palette, which a layout opens through a
    // radical palette command rather than by its kind.
    static constexpr WindowKind radicalPalette = -1;

    // Which radical class the palette is switched to, by the current script.
    enum class RadicalRule {
        none,
        shuowenForAncientScripts, // 說文解字部首 for 小篆, 金文, 甲骨文, 楚系文字; else 康熙字典部首
        shuowenForSealScript,     // 說文解字部首 for 小篆 only; else 康熙字典部首
    };

    // A window in the opening order. A window that is not hidden gets the
    // focus; a hidden one waits to be stacked under its upper window.
    struct Opening {
        WindowKind kind;
        bool hidden = false;
    };

    // A column of two windows: the lower one is a window the opening hid.
    struct Stack {
        WindowKind upper;
        WindowKind lower;
    };

    const char16_t *name;
    std::uint32_t closeSet; // bit k set: an open window of kind k closes
    RadicalRule radicalRule;
    std::vector<Opening> opening;
    std::vector<Stack> stacks; // the column of frm字形結構 first

    bool closes(WindowKind kind) const { return kind >= 0 && kind < 32 && (closeSet >> kind & 1u); }
};

// Layout 1 to 4 of the simple family (簡易瀏覽一 to 簡易瀏覽四) and of the
// advanced family (預設瀏覽一 to 預設瀏覽四); the number must lie in 1 to 4.
const WindowLayout &simpleLayout(int number);
const WindowLayout &advancedLayout(int number);
