#pragma once

#include <QChar>

// The fourteen composition symbols by code point, in the order of their rows
// 1 to 14 in table 符號.
namespace compositionSymbol {

inline constexpr char16_t sideBySide = 0xF6A4; // join of kind 1
inline constexpr char16_t stacked = 0xF6A3;    // join of kind 2
inline constexpr char16_t enclosing = 0xF6A5;  // join of kind 3: enclosing or overlapping
// Repeat symbols, each written before the one component it repeats.
inline constexpr char16_t twoStacked = 0xF6A6;
inline constexpr char16_t twoSideBySide = 0xF6A7;
inline constexpr char16_t threeTriangle = 0xF6A8; // one above two, as in 品
inline constexpr char16_t threeSideBySide = 0xF6A9;
inline constexpr char16_t threeStacked = 0xF6AA;
inline constexpr char16_t fourSquare = 0xF6AB; // two above two, as in 㗊
inline constexpr char16_t fourSideBySide = 0xF6AC;
inline constexpr char16_t fourStacked = 0xF6AD;
inline constexpr char16_t openingBracket = 0xF6AE;
inline constexpr char16_t closingBracket = 0xF6AF;
inline constexpr char16_t last = 0xF6B0;

// All fourteen in table order.
inline constexpr char16_t inTableOrder[] = {
    sideBySide,   stacked,     enclosing,   twoStacked,     twoSideBySide,  threeTriangle, threeSideBySide,
    threeStacked, fourSquare,  fourSideBySide, fourStacked, openingBracket, closingBracket, last,
};

// The symbols that a sequence of kind 4 holds between its components: the
// join operators and the brackets.
inline constexpr char16_t betweenComponents[] = {sideBySide, stacked, enclosing, openingBracket, closingBracket};

// The join symbol of formula kind 1, 2 or 3.
constexpr char16_t joinOfKind(int kind)
{
    return kind == 1 ? sideBySide : kind == 2 ? stacked : enclosing;
}

constexpr bool isSymbol(QChar c)
{
    return c.unicode() >= stacked && c.unicode() <= last;
}

constexpr bool isRepeat(QChar c)
{
    return c.unicode() >= twoStacked && c.unicode() <= fourStacked;
}

// How often a repeat symbol repeats its component.
constexpr int repeatCount(QChar c)
{
    return c.unicode() <= twoSideBySide ? 2 : c.unicode() <= threeStacked ? 3 : 4;
}

} // namespace compositionSymbol
