#pragma once

#include <QChar>

// The fourteen composition symbols U+F6A3 to U+F6B0 and their classes, as the
// main program, the database builder, the add-ins and the tools read them:
// the join operators U+F6A3 to U+F6A5, the repeat symbols U+F6A6 to U+F6AD
// (each stands before the one component it repeats), the brackets U+F6AE and
// U+F6AF, and U+F6B0, which stands for a glyph given by its number. Table 符號
// holds them in rows 1 to 14, in the order of compositionSymbols::inTableOrder.

// The rows of table 符號 (the shared state's connectionSymbols) by class.
namespace symbolRow {
inline constexpr int firstJoin = 1; // rows 1 to 3: the join operators of kinds 1 to 3
inline constexpr int lastJoin = 3;
inline constexpr int firstRepeat = 4; // rows 4 to 11: a repeat symbol and the component after it form one unit
inline constexpr int lastRepeat = 11;
inline constexpr int openingBracket = 12;
inline constexpr int closingBracket = 13;
inline constexpr int last = 14; // U+F6B0: stays in a key like a component
} // namespace symbolRow

namespace compositionSymbols {

inline constexpr char16_t kind1Operator = 0xF6A4; // side by side
inline constexpr char16_t kind2Operator = 0xF6A3; // stacked
inline constexpr char16_t kind3Operator = 0xF6A5; // enclosing or overlapping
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
inline constexpr char16_t numberedGlyph = 0xF6B0;

// All fourteen in the order of their rows in table 符號.
inline constexpr char16_t inTableOrder[] = {
    kind1Operator, kind2Operator,  kind3Operator,  twoStacked,     twoSideBySide,  threeTriangle,  threeSideBySide,
    threeStacked,  fourSquare,     fourSideBySide, fourStacked,    openingBracket, closingBracket, numberedGlyph,
};


// The symbols that a sequence of kind 4 holds between its components: the
// join operators and the brackets.
inline constexpr char16_t betweenComponents[] = {kind1Operator, kind2Operator, kind3Operator, openingBracket,
                                                 closingBracket};

constexpr bool isCompositionSymbol(QChar c) { return c.unicode() >= kind2Operator && c.unicode() <= numberedGlyph; }
constexpr bool isJoinOperator(QChar c) { return c.unicode() >= kind2Operator && c.unicode() <= kind3Operator; }
constexpr bool isRepeatSymbol(QChar c) { return c.unicode() >= twoStacked && c.unicode() <= fourStacked; }
// A join operator or a repeat symbol: the character after it belongs to the formula.
constexpr bool takesNextCharacter(QChar c) { return c.unicode() >= kind2Operator && c.unicode() <= fourStacked; }
// The system's component and missing-character codes.
constexpr bool isPrivateUseCode(QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF848; }

// How often a repeat symbol repeats its component: 2, 3 or 4; 0 for any other character.
constexpr int repeatCount(QChar c)
{
    if (!isRepeatSymbol(c))
        return 0;
    return c.unicode() <= twoSideBySide ? 2 : c.unicode() <= threeStacked ? 3 : 4;
}

// How often the repeat symbol of a row of table 符號 repeats its component;
// 0 for a row of another class.
constexpr int repeatCountOfRow(int symbolRow)
{
    if (symbolRow < symbolRow::firstRepeat || symbolRow > symbolRow::lastRepeat)
        return 0;
    return repeatCount(QChar(inTableOrder[symbolRow - 1]));
}

// The join operator of formula kind 1 to 3; a null character for any other kind.
constexpr QChar KindOperator(int kind)
{
    if (kind < symbolRow::firstJoin || kind > symbolRow::lastJoin)
        return {};
    return QChar(inTableOrder[kind - 1]);
}

// The formula kind a join operator gives; 0 for any other character.
constexpr int kindOfOperator(QChar c)
{
    for (int kind = symbolRow::firstJoin; kind <= symbolRow::lastJoin; ++kind)
        if (c.unicode() == inTableOrder[kind - 1])
            return kind;
    return 0;
}

// Characters that end a formula's extent whatever stands before them: the
// end of a paragraph, a line or a page, and Word's cell and row mark.
constexpr bool isTextBreak(QChar c)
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
