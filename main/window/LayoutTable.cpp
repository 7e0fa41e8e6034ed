/*
 * Defines the eight window layouts as two constant arrays, simple and advanced, reached by number
 * 1 to 4. Each entry names the layout and gives a bit set of kinds whose open windows close, a
 * rule for the palette's radical class, the order its windows open in, and the stacks that put a
 * hidden window under another.
 */
#include "LayoutTable.h"

#include <initializer_list>

namespace {

using namespace windowKind;
using Rule = WindowLayout::RadicalRule;
constexpr WindowKind palette = WindowLayout::radicalPalette;
constexpr bool hidden = true;

// Sets bit k for each kind k in the list: kinds({1, 3}) is 2 + 8 = 10. Each kind must lie in 0 to
// 31, as shifting 1u any further is undefined.
constexpr std::uint32_t kinds(std::initializer_list<int> list)
{
    std::uint32_t set = 0;
    for (int kind : list)
        set |= 1u << kind;
    return set;
}

// Bits 1 to 10, value 2046; six of the eight layouts add them to their close set.
constexpr std::uint32_t palettes = kinds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

const WindowLayout simple[] = {
    {u"簡易瀏覽一", kinds({structure, variantTable, variantComponent, evolution, index}),
     Rule::shuowenForAncientScripts, {{palette}, {structure}, {derivation}}, {}},
    {u"簡易瀏覽二", palettes | kinds({variantComponent, evolution, index}), Rule::none,
     {{structure}, {variantTable}, {derivation}}, {}},
    {u"簡易瀏覽三", palettes | kinds({structure, variantComponent, evolution}), Rule::none,
     {{index}, {variantTable}, {derivation}}, {}},
    {u"簡易瀏覽四", palettes | kinds({variantTable, variantComponent, evolution}), Rule::none,
     {{index}, {structure}, {derivation}}, {}},
};

const WindowLayout advanced[] = {
    {u"預設瀏覽一", palettes | kinds({variantComponent, index}), Rule::none,
     {{structure}, {variantTable}, {evolution, hidden}, {derivation}}, {{structure, evolution}}},
    {u"預設瀏覽二", palettes | kinds({variantComponent, index}), Rule::none,
     {{variantTable}, {structure}, {evolution, hidden}, {derivation}}, {{variantTable, evolution}}},
    {u"預設瀏覽三", palettes | kinds({variantComponent}), Rule::none,
     {{index}, {structure}, {variantTable, hidden}, {evolution, hidden}, {derivation}},
     {{structure, variantTable}, {index, evolution}}},
    {u"預設瀏覽四", kinds({evolution, index}), Rule::shuowenForSealScript,
     {{palette}, {structure}, {variantTable, hidden}, {variantComponent, hidden}, {derivation}},
     {{structure, variantTable}, {palette, variantComponent}}},
};

} // namespace

const WindowLayout &simpleLayout(int number)
{
    return simple[number - 1];
}

const WindowLayout &advancedLayout(int number)
{
    return advanced[number - 1];
}
