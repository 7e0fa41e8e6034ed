/*
 * Finds where composition formulas lie in a text and turns formula text into lookup keys.
 * findFormula walks the text from a start position: isSearched picks the characters that can begin
 * a formula, closingBracketAfter bounds a bracketed one, and joined with extentEnd grows an
 * unbracketed one from a join operator's left operand. characterStart and characterEnd keep
 * surrogate pairs whole. keyOfFormula and numberedForm read the text of a found formula.
 */
#include "FormulaExtent.h"

#include "CodePoints.h"
#include "CompositionSymbols.h"

#include <algorithm>
#include <limits>

namespace formulaExtent {

using namespace compositionSymbols;

namespace {

bool isSearched(QChar c, Search search)
{
    if (search == Search::FormulasAndPrivateUse)
        return isPrivateUseCode(c);
    // In characters mode only codes in the closed range kind2Operator to openingBracket qualify.
    return c.unicode() >= kind2Operator && c.unicode() <= openingBracket;
}

struct BracketEnd {
    int closing = -1; // the closing bracket's position, or -1
    int stop = -1;    // where the search stopped without one: a break, or the text's end
};

BracketEnd closingBracketAfter(const QString &text, int opening, Brackets brackets)
{
    const int end = int(text.size());
    // With Nearby, an opening bracket at 10 in a 100-character text lets positions 11 to 60 be
    // examined.
    const int last = brackets == Brackets::Nearby ? std::min(end - 1, opening + maxBracketedLength) : end - 1;
    for (int i = opening + 1; i <= last; ++i) {
        if (text[i] == QChar(closingBracket))
            return {i, -1};
        if (isTextBreak(text[i]))
            return {-1, i};
    }
    return {-1, end};
}

int extentEnd(const QString &text, int start)
{
    int previous = start; // the last character taken in
    int end = characterEnd(text, start);
    // A character is taken in while it is no break and either is a join operator or follows one
    // that takes its next character.
    while (end < text.size() && !isTextBreak(text[end])
           && (isJoinOperator(text[end]) || takesNextCharacter(text[previous]))) {
        previous = end;
        end = characterEnd(text, end);
    }
    return end;
}

Found joined(const QString &text, int from, int symbol)
{
    int start = symbol;
    const int before = characterStart(text, symbol);
    // An operator takes its left operand only at or after `from` and when that is no break;
    // otherwise the formula starts at the operator.
    if (isJoinOperator(text[symbol]) && before >= from && !isTextBreak(text[before]))
        start = before;
    return {Found::Kind::Formula, start, extentEnd(text, start)};
}

} // namespace

std::optional<Found> findFormula(const QString &text, int from, Search search, Brackets brackets)
{
    for (int i = std::max(from, 0); i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isSearched(c, search))
            continue;
        if (!isCompositionSymbol(c)) {
            if (i + 1 < text.size() && isJoinOperator(text[i + 1]))
                return joined(text, from, i + 1);
            return Found{Found::Kind::LoneCharacter, i, i + 1};
        }
        if (c == QChar(openingBracket)) {
            const BracketEnd bracket = closingBracketAfter(text, i, brackets);
            // Requiring closing > i + 1 rejects an empty pair, which is passed over.
            if (bracket.closing > i + 1)
                return Found{Found::Kind::Bracketed, i, bracket.closing + 1};
            if (bracket.closing < 0 && brackets == Brackets::InParagraph)
                i = bracket.stop; // the search goes on after the break
            continue;
        }
        return joined(text, from, i);
    }
    return std::nullopt;
}

int characterEnd(const QString &text, int at)
{
    qsizetype end = at;
    dao::nextCodePoint(text, end);
    return int(end);
}

int characterStart(const QString &text, int at)
{
    if (at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate())
        return at - 2;
    return at - 1;
}

Key keyOfFormula(const QString &formula)
{
    Key key;
    for (const QChar c : formula) {
        // A later operator overwrites the kind, so the last one decides it.
        if (const int kind = kindOfOperator(c))
            key.kind = std::int16_t(kind);
        else
            key.body += c;
    }
    return key;
}

std::optional<qint64> numberedForm(const QString &body)
{
    if (body.isEmpty())
        return std::nullopt;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 number = 0;
    for (const QChar c : body) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Saturates: once number exceeds (largest - digit) / 10 it becomes largest and stays
        // there.
        number = number > (largest - digit) / 10 ? largest : number * 10 + digit;
    }
    return number;
}

} // namespace formulaExtent
