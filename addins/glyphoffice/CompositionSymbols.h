#pragma once

#include <QChar>

// The composition symbols by code point, as the add-in's converters compare
// them: join operators U+F6A3 to U+F6A5, repeat symbols U+F6A6 to U+F6AD
// (each stands before one component and repeats it), the brackets U+F6AE and
// U+F6AF, and U+F6B0.
namespace compositionSymbols {

inline constexpr char16_t kind1Operator = 0xF6A4;
inline constexpr char16_t kind2Operator = 0xF6A3;
inline constexpr char16_t kind3Operator = 0xF6A5;
inline constexpr char16_t openingBracket = 0xF6AE;
inline constexpr char16_t closingBracket = 0xF6AF;
inline constexpr char16_t numberedGlyph = 0xF6B0; // stands for a glyph given by its number

inline bool isCompositionSymbol(QChar c) { return c.unicode() >= 0xF6A3 && c.unicode() <= 0xF6B0; }
inline bool isJoinOperator(QChar c) { return c.unicode() >= 0xF6A3 && c.unicode() <= 0xF6A5; }
inline bool isRepeatSymbol(QChar c) { return c.unicode() >= 0xF6A6 && c.unicode() <= 0xF6AD; }
// A join operator or a repeat symbol: the character after it belongs to the formula.
inline bool takesNextCharacter(QChar c) { return c.unicode() >= 0xF6A3 && c.unicode() <= 0xF6AD; }
// The system's component and missing-character codes.
inline bool isPrivateUseCode(QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF848; }

// How often a repeat symbol repeats its component: 2, 3 or 4; 0 for any other character.
inline int repeatCount(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0xF6A6 || u == 0xF6A7)
        return 2;
    if (u >= 0xF6A8 && u <= 0xF6AA)
        return 3;
    if (u >= 0xF6AB && u <= 0xF6AD)
        return 4;
    return 0;
}

// The join operator of formula kind 1 to 3; a null character for any other kind.
inline QChar KindOperator(int kind)
{
    switch (kind) {
    case 1:
        return QChar(kind1Operator);
    case 2:
        return QChar(kind2Operator);
    case 3:
        return QChar(kind3Operator);
    default:
        return {};
    }
}

// The formula kind a join operator gives; 0 for any other character.
inline int kindOfOperator(QChar c)
{
    switch (c.unicode()) {
    case kind1Operator:
        return 1;
    case kind2Operator:
        return 2;
    case kind3Operator:
        return 3;
    default:
        return 0;
    }
}

// Characters that end a formula's extent whatever stands before them: the
// end of a paragraph, a line or a page, and Word's cell and row mark.
inline bool isTextBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x07: // cell or row mark
    case 0x0A:
    case 0x0B: // line break
    case 0x0C: // page or section break
    case 0x0D:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace compositionSymbols
