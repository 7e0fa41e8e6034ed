#pragma once

#include <QString>

// The rows of the main database's small tables that no source gives: the
// system's own names and codes.

// 字體: the font names by font number 0 to 17. 1 to 8 are the extension
// fonts; 9 to 12 have no font of their own and name the default font, so
// that the table has no gap (a window copies the names up to the first
// empty one).
inline constexpr const char16_t *fontNames[] = {
    u"標楷體",         u"標楷體外字集一", u"標楷體外字集二", u"標楷體外字集三", u"標楷體外字集四", u"標楷體外字集五",
    u"標楷體外字集六", u"標楷體外字集七", u"標楷體外字集八", u"標楷體",         u"標楷體",         u"標楷體",
    u"標楷體",         u"北師大說文小篆", u"北師大說文重文", u"Qenli金文",      u"Qenli甲骨文",    u"Qenli楚系文字",
};

// 八卦: the trigram characters 1 to 8 in the order 乾 兌 離 震 巽 坎 艮 坤.
inline constexpr char16_t trigrams[] = {0xEDC7, 0xEDC6, 0xEDC5, 0xEDC4, 0xEDC3, 0xEDC2, 0xEDC1, 0xEDC0};

// 常用符號及部件類型: the classes of the symbol palette, by 類型.
enum class PaletteClass { symbols = 1, frequentComponents = 2, variantWrittenRoots = 3 };
inline constexpr const char16_t *paletteClassNames[] = {u"構字符號", u"常用部件", u"異寫部件"};
// How many of the most used components the class 常用部件 lists.
inline constexpr int frequentComponentCount = 100;

// The stroke count of a Kangxi radical from its number: radicals 1 to 6 have
// one stroke, 7 to 29 two, and so on up to 214 with seventeen.
int kangxiRadicalStrokes(int radicalNumber);
