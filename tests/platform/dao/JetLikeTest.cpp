/*
 * Tests the Like operator that the database layer gives SQL, by evaluating "SELECT ? Like ?" with
 * both sides bound as parameters. Each LikeCase pairs a pattern with a value and expects 1 or 0.
 * The cases cover *, ?, #, bracket lists, ranges and negation, case folding for A-Z only, % and _
 * as plain characters, and a surrogate pair counted as one character. Separate tests cover nulls,
 * numbers, and patterns quoted in the SQL text.
 */
#include "DaoTestSupport.h"

namespace {

using daotest::DaoTest;

struct LikeCase {
    const char16_t *pattern;
    const char16_t *value;
    bool matches;
};

// Lets gtest print a case as "value Like pattern".
std::ostream &operator<<(std::ostream &out, const LikeCase &c)
{
    return out << QString::fromUtf16(c.value).toStdString() << " Like " << QString::fromUtf16(c.pattern).toStdString();
}

class JetLike : public DaoTest, public ::testing::WithParamInterface<LikeCase>
{
protected:
    // open is given a CREATE TABLE statement; none of the tests reads that table.
    void SetUp() override { database = open(QStringLiteral("CREATE TABLE 空 (x INTEGER);")); }

    // "value Like pattern", with both bound as parameters.
    QVariant like(const QVariant &value, const QVariant &pattern)
    {
        // The one result row's first column holds Like's answer, an integer 1 or 0, or null.
        return database->OpenRecordset(QStringLiteral("SELECT ? Like ?"), {value, pattern})->Fields(0);
    }

    std::shared_ptr<dao::Database> database;
};

TEST_P(JetLike, MatchesAsJetDoes)
{
    const LikeCase &c = GetParam();
    // qlonglong turns the bool into 1 or 0, the integer type that Like returns.
    EXPECT_EQ(like(QString::fromUtf16(c.value), QString::fromUtf16(c.pattern)), QVariant(qlonglong(c.matches)));
}

// An empty list "[]" matches no character and consumes nothing, so a[]b matches ab, while "[!]"
// matches any one character; a hyphen at either end of a list is literal.
INSTANTIATE_TEST_SUITE_P(
    Patterns, JetLike,
    ::testing::Values(
        // * any run, ? any one character
        LikeCase{u"*口*", u"木口木", true}, LikeCase{u"*口*", u"木木", false}, LikeCase{u"口*", u"口", true},
        LikeCase{u"*口", u"口木", false}, LikeCase{u"?木", u"口木", true}, LikeCase{u"?木", u"木", false},
        LikeCase{u"*", u"", true}, LikeCase{u"", u"", true}, LikeCase{u"", u"a", false},
        LikeCase{u"?", u"", false}, LikeCase{u"*a*b", u"xaxxb", true}, LikeCase{u"*ab", u"aab", true},
        LikeCase{u"a*a", u"a", false}, LikeCase{u"*口口", u"口口口", true}, LikeCase{u"**?", u"口", true},
        // # one digit 0-9
        LikeCase{u"#", u"5", true}, LikeCase{u"#", u"a", false}, LikeCase{u"#*", u"12x", true},
        LikeCase{u"#", u"５", false},
        // [..] lists and ranges, [!..] negated
        LikeCase{u"[口木]", u"木", true}, LikeCase{u"[!口木]", u"木", false}, LikeCase{u"[!口木]", u"林", true},
        LikeCase{u"[a-c]", u"b", true}, LikeCase{u"[a-c]", u"d", false}, LikeCase{u"[!a-c]x", u"dx", true},
        LikeCase{u"[a-]", u"-", true}, LikeCase{u"[-a]", u"-", true}, LikeCase{u"[a-c]", u"-", false},
        LikeCase{u"a[]b", u"ab", true}, LikeCase{u"[!]", u"口", true},
        // pattern characters made plain inside a list; "]" outside one is plain
        LikeCase{u"[*]", u"*", true}, LikeCase{u"[*]", u"x", false}, LikeCase{u"a[?]", u"a?", true},
        LikeCase{u"a[?]", u"ab", false}, LikeCase{u"[#]", u"#", true}, LikeCase{u"[[]", u"[", true},
        LikeCase{u"]", u"]", true}, LikeCase{u"[!!]", u"!", false},
        // a "[" that is never closed matches nothing
        LikeCase{u"[口", u"[口", false}, LikeCase{u"*[", u"[", false},
        // SQL's own wildcards are plain characters
        LikeCase{u"50%", u"50%", true}, LikeCase{u"50%", u"500", false}, LikeCase{u"a_c", u"a_c", true},
        LikeCase{u"a_c", u"abc", false},
        // letters A-Z ignore case, nothing else does
        LikeCase{u"abc", u"ABC", true}, LikeCase{u"ABC*", u"abcd", true}, LikeCase{u"[a-c]", u"B", true},
        LikeCase{u"[!A-C]", u"b", false}, LikeCase{u"ä", u"Ä", false}, LikeCase{u"ａ", u"Ａ", false},
        // CJK, private-use composition symbols and their ranges
        LikeCase{u"*\uF6A3*", u"木\uF6A3口", true}, LikeCase{u"[\uE000-\uE0FF]", u"\uE010", true},
        LikeCase{u"[\uE000-\uE0FF]", u"\uE100", false}, LikeCase{u"[一-龥]", u"林", true},
        // a character beyond U+FFFF (a surrogate pair) is one character
        LikeCase{u"?", u"\U00020000", true}, LikeCase{u"??", u"\U00020000", false},
        LikeCase{u"[\U00020000-\U00020002]", u"\U00020001", true},
        LikeCase{u"[\U00020000-\U00020002]", u"\U00020003", false}, LikeCase{u"*\U00020001", u"口\U00020001", true}));

TEST_F(JetLike, NullOnEitherSideGivesNull)
{
    EXPECT_TRUE(like(QVariant(), QStringLiteral("*")).isNull());
    EXPECT_TRUE(like(QStringLiteral("a"), QVariant()).isNull());
}

TEST_F(JetLike, NumbersAreMatchedAsTheirText)
{
    // The integer 1234 is matched as the text "1234", which 12## fits digit for digit.
    EXPECT_EQ(like(1234, QStringLiteral("12##")), QVariant(1LL));
}

TEST_F(JetLike, QuotedPatternsInTheSqlText)
{
    // A doubled quote stands for one quote, so 'A''*' is the pattern A'* and matches a'b, since
    // letters ignore case; in 字[[]甲], the [[] is a literal [ and the ] after 甲 is plain.
    const auto rows = database->OpenRecordset(
        QStringLiteral("SELECT 'a''b' Like 'A''*', '字[甲]' Like '字[[]甲]', 'x' Like '[!a-w]' AND 'x' Like 'X'"));
    EXPECT_EQ(rows->Fields(0), QVariant(1LL));
    EXPECT_EQ(rows->Fields(1), QVariant(1LL));
    EXPECT_EQ(rows->Fields(2), QVariant(1LL));
}

} // namespace
