/*
 * Tests formula helpers on a SharedState. ComposeFormula builds a row's formula text from its kind
 * and component sequence. FindConnectionSymbol searches a row range of the connection-symbol
 * table. IsLikeMetaChar recognises Like pattern characters. SortComponentsByNumber orders
 * components by their 字根 numbers. Failures arrive as dao::EngineError, and their numbers are
 * checked as they stand.
 */
#include "ComposeFormula.h"

#include "EngineError.h"
#include "GlyphFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A null kind or a null sequence stands for a row with no formula.
struct ComposeCase {
    QVariant kind;
    QVariant sequence;
    QString formula;
};

void PrintTo(const ComposeCase &c, std::ostream *os)
{
    *os << c.kind.toString().toStdString() << " / " << c.sequence.toString().toStdString();
}

class ComposeFormulaTest : public ::testing::TestWithParam<ComposeCase>
{
};

TEST_P(ComposeFormulaTest, BuildsTheFormulaTextOfARow)
{
    SharedState state;
    loadConnectionSymbols(state);
    const ComposeCase &c = GetParam();
    // A null sequence is passed on as null and not turned into empty text. Null and "" are
    // separate cases, even though both give "".
    const QVariant sequence = c.sequence.isNull() ? c.sequence : QVariant(withSymbols(c.sequence.toString()));
    EXPECT_EQ(ComposeFormula(state, c.kind, sequence), withSymbols(c.formula));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ComposeFormulaTest,
    ::testing::Values(
        // A plain component.
        ComposeCase{0, u"日"_s, u"日"_s},
        // Join operators between units; a repeat symbol keeps its component.
        ComposeCase{1, u"日月"_s, u"日＋月"_s}, ComposeCase{2, u"④日月"_s, u"④日－月"_s},
        ComposeCase{3, u"日月⑦木"_s, u"日＊月＊⑦木"_s}, ComposeCase{1, u"日"_s, u"日"_s},
        // A repeat symbol at the very end is a unit of its own.
        ComposeCase{3, u"日月④"_s, u"日＊月＊④"_s}, ComposeCase{2, u"④"_s, u"④"_s},
        // Brackets, except for at most two characters that begin with a symbol.
        ComposeCase{4, u"日＋月"_s, u"（日＋月）"_s}, ComposeCase{5, u"④日"_s, u"④日"_s},
        ComposeCase{5, u"日月"_s, u"（日月）"_s}, ComposeCase{5, u"④日月"_s, u"（④日月）"_s},
        ComposeCase{9, u"〇"_s, u"〇"_s}, ComposeCase{9, u"日"_s, u"（日）"_s}, ComposeCase{12, u"日月"_s, u"（日月）"_s},
        ComposeCase{4, u""_s, u"（）"_s},
        // Rows without a formula.
        ComposeCase{QVariant(), u"日月"_s, u""_s}, ComposeCase{1, QVariant(), u""_s}, ComposeCase{0, QVariant(), u""_s},
        ComposeCase{1, u""_s, u""_s}, ComposeCase{3, u""_s, u""_s}));

TEST(FindConnectionSymbolTest, FindsTheFirstRowOfTheRangeThatHoldsTheText)
{
    SharedState state;
    loadConnectionSymbols(state);
    struct Case {
        QString text;
        int from;
        int to;
        int row;
    };
    // 〇 sits only at row 14, so the range 4 to 13 gives 0. For "（" from 12 to 15, row 12 matches
    // before row 15 is reached, so no error is raised. An inverted range such as 5 to 4 gives 0.
    const Case cases[] = {
        {u"（"_s, 1, 14, 12}, {u"（"_s, 4, 11, 0}, {u"⑤"_s, 4, 11, 5}, {u"〇"_s, 14, 14, 14}, {u"〇"_s, 4, 13, 0},
        {u"＋"_s, 1, 14, 1},  {u"（）"_s, 1, 14, 0}, {u"日"_s, 1, 14, 0}, {u""_s, 1, 14, 0},
        // An empty range reaches no row.
        {u"＋"_s, 5, 4, 0},
        // A match comes before the row outside the table would be reached.
        {u"（"_s, 12, 15, 12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindConnectionSymbol(state, withSymbols(c.text), c.from, c.to), c.row) << c.text.toStdString();
}

TEST(FindConnectionSymbolTest, RowOutsideTheTableIsAFailure)
{
    SharedState state;
    loadConnectionSymbols(state);
    // Reaching row 0, row 15 or a negative row fails with 9. Searching "日" from 13 to 15 misses
    // rows 13 and 14 and then reaches 15.
    for (const auto &[from, to] : {std::pair{0, 3}, std::pair{13, 15}, std::pair{-2, -1}}) {
        try {
            FindConnectionSymbol(state, u"日"_s, from, to);
            ADD_FAILURE() << "no error for " << from << " to " << to;
        } catch (const dao::EngineError &error) {
            EXPECT_EQ(error.Number(), 9);
        }
    }
}

TEST(IsLikeMetaCharTest, TrueForTheSevenPatternCharactersOnly)
{
    // Exactly these seven single characters count. Longer text such as "**" or "[日", and empty
    // text, do not.
    for (const QChar c : u"*?#[]!-"_s)
        EXPECT_TRUE(IsLikeMetaChar(QString(c))) << QString(c).toStdString();
    for (const QString &text : {u"日"_s, u"A"_s, u"^"_s, u"%"_s, u"_"_s, u""_s, u"**"_s, u"[日"_s})
        EXPECT_FALSE(IsLikeMetaChar(text)) << text.toStdString();
}

class SortComponentsByNumberTest : public ::testing::Test
{
protected:
    // 甲 7, 乙 3, 丙 5, 丁 and 戊 both 2, 己 1; 庚 has no row.
    GlyphFixture fixture{u"INSERT INTO 字根 (字形, 編號) VALUES ('甲', 7), ('乙', 3), ('丙', 5), ('丁', 2), ('戊', 2),"
                         u" ('己', 1), ('大', 40000), ('小', NULL);"_s};
    const SharedState &state = fixture.state();

    // Returns 0 when the sort succeeds, so a nonzero result is the error's number.
    int failureNumber(const QString &components)
    {
        try {
            SortComponentsByNumber(state, components);
        } catch (const dao::EngineError &error) {
            return error.Number();
        }
        return 0;
    }
};

TEST_F(SortComponentsByNumberTest, OrdersByNumberWithTheExchangeSortsOrderForEqualNumbers)
{
    // 甲 7, 乙 3 and 丙 5 sort to 乙丙甲.
    EXPECT_EQ(SortComponentsByNumber(state, u"甲乙丙"_s), u"乙丙甲"_s);
    // 丁 and 戊 share the number 2: the exchange with 己 moves 丁 behind 戊.
    EXPECT_EQ(SortComponentsByNumber(state, u"丁戊己"_s), u"己戊丁"_s);
    // 庚 has no row, yet it sorts ahead of 乙 instead of failing.
    EXPECT_EQ(SortComponentsByNumber(state, u"甲庚乙"_s), u"庚乙甲"_s);
    // Duplicate components are kept, not merged.
    EXPECT_EQ(SortComponentsByNumber(state, u"甲甲乙"_s), u"乙甲甲"_s);
    EXPECT_EQ(SortComponentsByNumber(state, u""_s), u""_s);
}

TEST_F(SortComponentsByNumberTest, ThirtyOneCharactersAtMost)
{
    // Thirty-one characters sort. One more fails with 9.
    const QString thirtyOne = u"甲乙"_s.repeated(15) + u"丙"_s;
    EXPECT_EQ(SortComponentsByNumber(state, thirtyOne), u"乙"_s.repeated(15) + u"丙"_s + u"甲"_s.repeated(15));
    EXPECT_EQ(failureNumber(thirtyOne + u"甲"_s), 9);
}

TEST_F(SortComponentsByNumberTest, NumberBeyondSixteenBitsOrNullIsAFailure)
{
    // 大's number 40000 fails with 6, and 小's NULL number fails with 94.
    EXPECT_EQ(failureNumber(u"甲大"_s), 6);
    EXPECT_EQ(failureNumber(u"小"_s), 94);
}

} // namespace
