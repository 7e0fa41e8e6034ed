/*
 * Tests formulaExtent::findFormula, keyOfFormula and numberedForm. symbols() spells formula text
 * with ASCII letters that it maps to the real symbol codes. Each Extent case gives a search start
 * and a Search mode and expects a half-open range in UTF-16 code units, plus a kind.
 * ParagraphExtent runs the same search with Brackets::InParagraph, which changes how far a bracket
 * may reach for its close. FormulaKey checks the kind and body taken from a whole formula.
 */
#include "FormulaExtent.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace formulaExtent;

namespace {

// Formula text written with letters for the symbols: + U+F6A4 (kind 1),
// - U+F6A3 (kind 2), * U+F6A5 (kind 3), 2 U+F6A6 (repeat twice), ( U+F6AE,
// ) U+F6AF, # U+F6B0, P U+E001 (a private-use code), X U+201A2 (a component
// beyond the BMP: two code units); \r \n \v \a \f breaks.
QString symbols(const char *text)
{
    QString result;
    // Every byte maps to exactly one character, so the case tables can stay plain ASCII.
    for (const char c : std::string_view(text)) {
        switch (c) {
        case '+': result += QChar(0xF6A4); break;
        case '-': result += QChar(0xF6A3); break;
        case '*': result += QChar(0xF6A5); break;
        case '2': result += QChar(0xF6A6); break;
        case '(': result += QChar(0xF6AE); break;
        case ')': result += QChar(0xF6AF); break;
        case '#': result += QChar(0xF6B0); break;
        case 'P': result += QChar(0xE001); break;
        // X becomes a surrogate pair, so every position after it moves by two. For example,
        // "xX+By" ends at 5, not 4.
        case 'X': result += QString::fromUcs4(U"\U000201A2"); break;
        // Breaks (\r \n \v \a \f), spaces and letters pass through unchanged, so letters act as
        // ordinary components.
        default: result += QLatin1Char(c);
        }
    }
    return result;
}

// One findFormula case. from is the code-unit index where the search begins.
struct ExtentCase {
    const char *name;
    const char *text;
    int from;
    Search search;
    // end is exclusive, matching the "[start, end)" printed on failure. For example, "xA+By" gives
    // [1, 4), which covers A+B.
    int start; // -1: no formula
    // When start is -1, end and kind are not checked.
    int end;
    Found::Kind kind;
};

class Extent : public testing::TestWithParam<ExtentCase> {};

TEST_P(Extent, IsFound)
{
    const ExtentCase &c = GetParam();
    const auto found = findFormula(symbols(c.text), c.from, c.search);
    if (c.start < 0) {
        // GoogleTest streams this message only when the check fails, which means only when found
        // holds a range.
        EXPECT_FALSE(found) << "found [" << found->start << ", " << found->end << ")";
        return;
    }
    // ASSERT ends the test when nothing was found, so the dereferences below run only on a found
    // range.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->start, c.start);
    EXPECT_EQ(found->end, c.end);
    EXPECT_EQ(found->kind, c.kind);
}

constexpr auto F = Search::Formulas;
constexpr auto FP = Search::FormulasAndPrivateUse;
constexpr auto Joined = Found::Kind::Formula;
constexpr auto Bracketed = Found::Kind::Bracketed;
constexpr auto Lone = Found::Kind::LoneCharacter;

// The lambda makes each case's name its test name, so names must be unique and valid identifiers.
// Bracket reach in this mode: with 49 A's the close sits at index 50 and [0, 51) is Bracketed.
// With 50 A's the close sits at index 51 and nothing is found. An unclosed "(AB" stops at the \r,
// and the search goes on to C+D at [4, 7).
INSTANTIATE_TEST_SUITE_P(
    Cases, Extent,
    testing::Values(
        ExtentCase{"JoinTakesTheComponentBefore", "xA+By", 0, F, 1, 4, Joined},
        ExtentCase{"EveryJoinOperatorKind", "A+B-C*D", 0, F, 0, 7, Joined},
        ExtentCase{"RepeatSymbolStartsAtItself", "x2A+B y", 0, F, 1, 5, Joined},
        ExtentCase{"RepeatSymbolTakesTheComponentAfterIt", "2AB", 0, F, 0, 2, Joined},
        ExtentCase{"JoinAtTheEndOfTheText", "A+", 0, F, 0, 2, Joined},
        ExtentCase{"JoinBeforeAParagraphEnd", "A+\rB", 0, F, 0, 2, Joined},
        ExtentCase{"JoinBeforeALineFeed", "A+\nB", 0, F, 0, 2, Joined},
        ExtentCase{"JoinBeforeALineBreak", "A+\vB", 0, F, 0, 2, Joined},
        ExtentCase{"JoinBeforeACellMark", "A+\aB", 0, F, 0, 2, Joined},
        ExtentCase{"JoinBeforeAPageBreak", "A+\fB", 0, F, 0, 2, Joined},
        ExtentCase{"RepeatBeforeAParagraphEnd", "A2\rB", 0, F, 1, 2, Joined},
        ExtentCase{"JoinAfterABreakStartsAtItself", "A\r+B", 0, F, 2, 4, Joined},
        ExtentCase{"JoinFirstInTheText", "+B", 0, F, 0, 2, Joined},
        ExtentCase{"NoneBeforeTheSearchStart", "A+B", 1, F, 1, 3, Joined},
        ExtentCase{"AdjacentFormulasFirst", "A+BC-D", 0, F, 0, 3, Joined},
        ExtentCase{"AdjacentFormulasSecond", "A+BC-D", 3, F, 3, 6, Joined},
        ExtentCase{"Brackets", "x(AB)y", 0, F, 1, 5, Bracketed},
        ExtentCase{"JoinInsideBrackets", "(A+B)", 0, F, 0, 5, Bracketed},
        ExtentCase{"OpeningWithoutClose", "x(AB", 0, F, -1, 0, Joined},
        ExtentCase{"OpeningWithoutCloseThenAFormula", "(AB\rC+D", 0, F, 4, 7, Joined},
        ExtentCase{"EmptyBracketsPassedOver", "()A+B", 0, F, 2, 5, Joined},
        ExtentCase{"CloseBeyondFiftyCharacters",
                   "(AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA)", 0, F, -1, 0, Joined},
        ExtentCase{"CloseWithinFiftyCharacters",
                   "(AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA)", 0, F, 0, 51, Bracketed},
        ExtentCase{"CloseOnlyFoundNothing", "A)B#C", 0, F, -1, 0, Joined},
        ExtentCase{"PrivateUseIgnoredForCharacters", "xPy", 0, F, -1, 0, Joined},
        ExtentCase{"PrivateUseAloneForPictures", "xPy", 0, FP, 1, 2, Lone},
        ExtentCase{"PrivateUseBeforeAJoinForPictures", "xP+B", 0, FP, 1, 4, Joined},
        ExtentCase{"SymbolsForPictures", "A+B", 0, FP, 0, 3, Joined},
        // X is two code units: the positions count them.
        ExtentCase{"JoinTakesAWholeComponentBeyondTheBmpBefore", "xX+By", 0, F, 1, 5, Joined},
        ExtentCase{"JoinTakesAWholeComponentBeyondTheBmpAfter", "A+Xy", 0, F, 0, 4, Joined},
        ExtentCase{"RepeatTakesAWholeComponentBeyondTheBmp", "2X+B", 0, F, 0, 5, Joined},
        ExtentCase{"ComponentsBeyondTheBmpOnly", "X-X*X", 0, F, 0, 8, Joined},
        ExtentCase{"AComponentBeyondTheBmpAtTheSearchStart", "xX+B", 1, F, 1, 5, Joined},
        ExtentCase{"APairHalfBeforeTheSearchStartIsNotTaken", "xX+B", 2, F, 3, 5, Joined},
        ExtentCase{"AComponentBeyondTheBmpForPictures", "X+P", 0, FP, 0, 4, Joined}),
    [](const testing::TestParamInfo<ExtentCase> &info) { return std::string(info.param.name); });

// Like ExtentCase without from and search: the test always starts at 0 with Search::Formulas.
struct ParagraphCase {
    const char *name;
    const char *text;
    int start; // -1: no formula
    int end;
    Found::Kind kind;
};

// The cell and frame scan: brackets close within their paragraph, at any
// distance; an unclosed one leaves the rest of its paragraph.
class ParagraphExtent : public testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphExtent, IsFound)
{
    const ParagraphCase &c = GetParam();
    // In this mode a bracket may close at any distance within its paragraph. For example, the 50-A
    // case that finds nothing above gives [0, 52) here. In "(A+B\nC+D)" the close lies past the
    // \n, so the opening bracket drops the rest of its paragraph and C+D is found at [5, 8).
    const auto found = findFormula(symbols(c.text), 0, F, Brackets::InParagraph);
    if (c.start < 0) {
        EXPECT_FALSE(found) << "found [" << found->start << ", " << found->end << ")";
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->start, c.start);
    EXPECT_EQ(found->end, c.end);
    EXPECT_EQ(found->kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParagraphExtent,
    testing::Values(ParagraphCase{"Brackets", "x(A+B)y", 1, 6, Bracketed},
                    ParagraphCase{"CloseBeyondFiftyCharacters",
                                  "(AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA)", 0, 52, Bracketed},
                    ParagraphCase{"UnclosedLeavesItsParagraph", "(A+B\rC+D", 5, 8, Joined},
                    ParagraphCase{"CloseInTheNextParagraph", "(A+B\nC+D)", 5, 8, Joined},
                    ParagraphCase{"UnclosedInTheLastParagraphLeavesTheRest", "(A+B C+D", -1, 0, Joined},
                    ParagraphCase{"EmptyBracketsPassedOver", "()A+B", 2, 5, Joined},
                    ParagraphCase{"JoinBeforeALineFeed", "A+\nB", 0, 2, Joined}),
    [](const testing::TestParamInfo<ParagraphCase> &info) { return std::string(info.param.name); });

// formula is the symbols() text; kind and body are the expected parts of the Key.
struct KeyCase {
    const char *formula;
    int kind;
    const char *body;
};

class FormulaKey : public testing::TestWithParam<KeyCase> {};

TEST_P(FormulaKey, OfTheFormula)
{
    // As the cases show, the last join operator sets the kind: "A+B-C" gives 2. With no join, "2A"
    // gives 5. The body drops the join operators but keeps repeat symbols, so "+-" gives kind 2
    // with an empty body.
    const Key key = keyOfFormula(symbols(GetParam().formula));
    EXPECT_EQ(key.kind, GetParam().kind);
    EXPECT_EQ(key.body, symbols(GetParam().body));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaKey,
                         testing::Values(KeyCase{"A+B", 1, "AB"}, KeyCase{"A+B-C", 2, "ABC"},
                                         KeyCase{"A*B", 3, "AB"}, KeyCase{"2A+B", 1, "2AB"},
                                         KeyCase{"2A", 5, "2A"}, KeyCase{"+-", 2, ""}));

// Only ASCII 0–9 count, with no sign, point or other script's digits, and the empty string gives
// no value.
TEST(NumberedForm, TakesAsciiDigitsOnly)
{
    EXPECT_EQ(numberedForm(u"1024"_s), 1024);
    EXPECT_EQ(numberedForm(u"0"_s), 0);
    EXPECT_FALSE(numberedForm(u"１０２４"_s)) << "full-width digits";
    EXPECT_FALSE(numberedForm(u"٣"_s)) << "Arabic-Indic digit";
    EXPECT_FALSE(numberedForm(u"12a"_s));
    EXPECT_FALSE(numberedForm(u"-3"_s));
    EXPECT_FALSE(numberedForm(u"1.5"_s));
    EXPECT_FALSE(numberedForm(u""_s));
    // Overflow does not fail: a 23-digit string yields a value above the qint32 maximum, so
    // callers must range-check it themselves.
    EXPECT_GT(*numberedForm(u"99999999999999999999999"_s), std::numeric_limits<qint32>::max());
}

} // namespace
