#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Where the composition formulas of a text lie, found in the text as read once
// from the host.
namespace formulaExtent {

// What the converter looks for: composition formulas only (characters mode),
// or also every private-use code that stands alone (pictures mode).
enum class Search { Formulas, FormulasAndPrivateUse };

struct Found {
    enum class Kind {
        Formula,     // components joined or repeated
        Bracketed,   // U+F6AE ... U+F6AF, brackets included
        LoneCharacter, // a private-use code that is no formula (pictures mode)
    };
    Kind kind = Kind::Formula;
    int start = 0; // [start, end) in the text
    int end = 0;
};

// A bracketed formula runs to the first closing bracket within this many
// characters after the opening one (Brackets::Nearby).
inline constexpr int maxBracketedLength = 50;

// How far the search looks for a closing bracket.
enum class Brackets {
    // Within maxBracketedLength characters; an opening bracket without its
    // closing one is passed over (Word's search).
    Nearby,
    // To the end of the paragraph; an opening bracket without its closing one
    // leaves the rest of its paragraph unconverted, the rest of the text when
    // no paragraph follows (the cell and frame scan of Excel and PowerPoint).
    InParagraph,
};

// The first formula that starts at or after `from`:
// - a join operator takes the character before it (when that lies at or after
//   `from` and is no break), any other symbol starts at itself; the formula
//   then takes in the next character while it is a join operator or the
//   character before it is a join operator or a repeat symbol (a character
//   beyond the BMP is taken in whole);
// - an opening bracket with its closing bracket, as `brackets` says (a
//   closing bracket right after it makes no formula and is passed over);
// - in the pictures search, a private-use code followed by a join operator is
//   a formula's first component, one not followed by one a LoneCharacter.
// No extent takes in a paragraph, line or page end, a cell or row mark, or
// runs past the end of the text.
std::optional<Found> findFormula(const QString &text, int from, Search search, Brackets brackets = Brackets::Nearby);

// Where the character that starts at `at` ends, and where the one that ends
// at `at` starts: a surrogate pair (a character beyond the BMP) is one
// character, whose halves no formula splits.
int characterEnd(const QString &text, int at);
int characterStart(const QString &text, int at);

// The formula key of unbracketed formula text: kind 5 and the whole text,
// unless join operators stand in it: the last one gives the kind (U+F6A4 1,
// U+F6A3 2, U+F6A5 3) and the body is the text without them.
struct Key {
    std::int16_t kind = 5;
    QString body;
};
Key keyOfFormula(const QString &formula);

// The glyph number that the text between the brackets names when it is made
// of ASCII digits only (a number beyond 32 bits names no glyph and comes back
// as it is, or as the largest 64-bit number).
std::optional<qint64> numberedForm(const QString &body);

} // namespace formulaExtent
