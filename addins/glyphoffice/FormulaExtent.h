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
// characters after the opening one.
inline constexpr int maxBracketedLength = 50;

// The first formula that starts at or after `from`:
// - a join operator takes the character before it (when that lies at or after
//   `from` and is no break), any other symbol starts at itself; the formula
//   then takes in the next character while it is a join operator or the
//   character before it is a join operator or a repeat symbol;
// - an opening bracket with its closing bracket within maxBracketedLength
//   characters (none, or one right after it, and the bracket is passed over);
// - in the pictures search, a private-use code followed by a join operator is
//   a formula's first component, one not followed by one a LoneCharacter.
// No extent takes in a paragraph, line or page end, a cell or row mark, or
// runs past the end of the text.
std::optional<Found> findFormula(const QString &text, int from, Search search);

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
