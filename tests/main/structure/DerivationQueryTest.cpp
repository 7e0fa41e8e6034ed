/*
 * Tests DerivationQuery, which turns a typed glyph query and DerivationOptions into a
 * DerivationSearch: the field to search, a Like pattern, the root text, SQL with bound parameters,
 * and the script it applies to. wholeLoad does the full preparation, covering variant-written
 * forms, repeat symbols, special characters and the glyph-set filter, and it also writes the
 * chosen field into state.searchFieldName. levelLoad prepares the search under an opened row,
 * taking the script name as an argument and skipping some of those steps. Rows on a main and a
 * seal database let the tests both compare the produced text and run the SQL on mainDatabase.
 */
#include "DerivationQuery.h"

#include "Database.h"
#include "GlyphFixture.h"
#include "Recordset.h"
#include "ScriptTables.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Components 口 木 日, their variant-written forms 朩 and 曰, and a few
// glyphs; 乙 丁 丙 are roots numbered 2, 2 and 1; 甲 乙 丙 hold the
// characters that Like gives a meaning or that end an SQL string.
const QString mainRows = uR"sql(
DELETE FROM 檢字表;
INSERT INTO 檢字表 (編號, 字形, 連接符號, 部件序, 部件序二, 字根序, 字根序二, 字根組, 字根組二, 組字字數) VALUES
    (1, '口', 0, '口', '口', '口', '口', '口', '口', 5),
    (2, '木', 0, '木', '朩', '木', '朩', '木', '朩', 4),
    (3, '朩', 0, '朩', '朩', '朩', '朩', '朩', '朩', 1),
    (4, '林', 1, '木木', '朩朩', '木木', '朩朩', '木木', '朩朩', 2),
    (5, '杏', 2, '木口', '朩口', '木口', '朩口', '口木', '口朩', 0),
    (6, '乙', 0, '乙', '乙', '乙', '乙', '乙', '乙', 1),
    (7, '丁', 0, '丁', '丁', '丁', '丁', '丁', '丁', 1),
    (8, '丙', 0, '丙', '丙', '丙', '丙', '丙', '丙', 1),
    (9, '[', 0, '[', '[', '[', '[', '[', '[', 1),
    (10, '%', 0, '%', '%', '%', '%', '%', '%', 1),
    (11, '''', 0, '''', '''', '''', '''', '''', '''', 1),
    (12, '甲', 1, '[木', '[朩', '[木', '[朩', '[木', '[朩', 1),
    (13, '申', 1, '%口', '%口', '%口', '%口', '%口', '%口', 1),
    (14, '由', 1, '''木', '''朩', '''木', '''朩', '''木', '''朩', 1),
    (15, '果', 2, '日木', '日朩', '日木', '日朩', '日木', '日朩', 1),
    (16, '品', 4, '口口口', '口口口', '口口口', '口口口', '口口口', '口口口', 1),
    (17, '长', 4, '口', '口', '口', '口', replace(hex(zeroblob(100)), '00', '口'), '口', 0);
INSERT INTO 字根 (字形, 編號) VALUES
    ('口', 12), ('木', 40), ('朩', 41), ('日', 30), ('乙', 2), ('丁', 2), ('丙', 1);
INSERT INTO 異寫字根 (字根, 異寫) VALUES ('木', '朩');
)sql"_s;

// The seal script: its own variant-written root 口 -> 曰 (first character of
// its 異寫), and a glyph 曰 to look up.
const QString sealRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 連接符號, 部件序, 字根序, 字根組, 組字字數) VALUES
    (1, '曰', 0, '曰', '曰', '曰', 3),
    (2, '木', 0, '木', '木', '木', 3);
INSERT INTO 字根 (字形, 編號) VALUES ('曰', 5), ('木', 6);
INSERT INTO 異寫字根 (字根, 異寫) VALUES ('口', '曰口');
)sql"_s;

// The four switches the tests vary; derivationOptions supplies every other option.
struct Flags {
    bool listLevels = false;
    bool inputOrder = false;
    bool altForms = false;
    bool sqlSyntax = false;
};

DerivationOptions optionsOf(Flags flags)
{
    DerivationOptions options =
        derivationOptions([](const QString &) { return false; }, QString()); // every glyph, stored 0
    // Only these four are overwritten. listLevelsStored and the glyph set stay as
    // derivationOptions made them.
    options.listLevels = flags.listLevels;
    options.inputOrder = flags.inputOrder;
    options.altForms = flags.altForms;
    options.sqlSyntax = flags.sqlSyntax;
    return options;
}

class DerivationQueryFixture
{
protected:
    DerivationQueryFixture()
    {
        // Set before each test. The root-field test expects this script on search.script.
        state().currentScriptName = u"楷書"_s;
    }

    SharedState &state() { return fixture.state(); }

    // The glyphs the search lists, sorted (their order is tested with the tree).
    QStringList glyphsFound(const DerivationSearch &search)
    {
        QStringList glyphs;
        // Runs the search's own SQL and bound parameters. Sorting afterwards removes the SQL's
        // ORDER BY from the comparison.
        const auto records = state().mainDatabase->OpenRecordset(search.sql, search.params);
        for (; !records->Eof(); records->MoveNext())
            glyphs.append(records->Fields(u"字形"_s).toString());
        glyphs.sort();
        return glyphs;
    }

    // Declared before queries, so the state is fully built before DerivationQuery takes it.
    GlyphFixture fixture{mainRows, {{u"gkpseal.mdb"_s, sealRows}}};
    DerivationQuery queries{fixture.state()};
};

// A typed query as a whole load prepares it.
struct WholeLoadCase {
    QString query;
    Flags flags;
    QString field;
    QString pattern;
};

void PrintTo(const WholeLoadCase &c, std::ostream *os)
{
    *os << c.query.toStdString() << " -> " << c.field.toStdString() << ' ' << c.pattern.toStdString();
}

class WholeLoadTest : public DerivationQueryFixture, public ::testing::TestWithParam<WholeLoadCase>
{
};

TEST_P(WholeLoadTest, ChoosesTheFieldAndBuildsThePattern)
{
    const WholeLoadCase &c = GetParam();
    const DerivationSearch search = queries.wholeLoad(withSymbols(c.query), optionsOf(c.flags));
    EXPECT_EQ(search.fieldName, c.field);
    // wholeLoad writes the chosen field into the shared state as well as into the search.
    EXPECT_EQ(state().searchFieldName, c.field);
    EXPECT_EQ(search.pattern, withSymbols(c.pattern));
    EXPECT_EQ(search.rootText, withSymbols(c.query));
}

// Flag sets used as case columns. Designated initializers leave every switch not named false.
constexpr Flags none{};
constexpr Flags listLevels{.listLevels = true};
constexpr Flags inputOrder{.inputOrder = true};
constexpr Flags altForms{.altForms = true};
constexpr Flags altLevels{.listLevels = true, .altForms = true};
constexpr Flags altOrder{.inputOrder = true, .altForms = true};
constexpr Flags sql{.sqlSyntax = true};
constexpr Flags sqlAlt{.altForms = true, .sqlSyntax = true};

// Traces from the rows above. With no flags, 林口 expands to 木 木 口, is sorted by 字根 number (口 12
// before 木 40), and is joined with stars on 字根組 as *口*木*木*. With inputOrder, the glyphs' 字根序 texts
// stay in typed order: *木木*口*. altForms swaps in 朩 and moves to the second fields. 长 holds 100 口
// in 字根組, so 长长 would give 200 and stops at 101. 丅 is not in 檢字表 and leaves only the stars.
INSTANTIATE_TEST_SUITE_P(
    Queries, WholeLoadTest,
    ::testing::Values(
        // One component: the root sequence, or the component sequence when
        // the levels are listed.
        WholeLoadCase{u"木"_s, none, u"字根序"_s, u"*木*"_s}, WholeLoadCase{u"木"_s, listLevels, u"部件序"_s, u"*木*"_s},
        // Several: the root set, sorted by root number, or in typed order.
        WholeLoadCase{u"林口"_s, none, u"字根組"_s, u"*口*木*木*"_s},
        WholeLoadCase{u"林口"_s, inputOrder, u"字根序"_s, u"*木木*口*"_s},
        WholeLoadCase{u"林口"_s, listLevels, u"字根組"_s, u"*口*木*木*"_s},
        // Variant-written forms: a single root is replaced by its 異寫 first.
        WholeLoadCase{u"木"_s, altForms, u"字根序二"_s, u"*朩*"_s},
        WholeLoadCase{u"木"_s, altLevels, u"部件序二"_s, u"*朩*"_s},
        WholeLoadCase{u"林口"_s, altForms, u"字根組二"_s, u"*口*朩*朩*"_s},
        WholeLoadCase{u"林口"_s, altOrder, u"字根序二"_s, u"*朩朩*口*"_s},
        // The SQL syntax: the user's wildcards stand, nothing is added.
        WholeLoadCase{u"木?"_s, sql, u"字根序"_s, u"木?"_s}, WholeLoadCase{u"木?"_s, sqlAlt, u"字根序二"_s, u"朩?"_s},
        WholeLoadCase{u"*林#"_s, sql, u"字根序"_s, u"*木木#"_s}, WholeLoadCase{u"木?"_s, none, u"字根組"_s, u"*木*"_s},
        WholeLoadCase{u"木?"_s, inputOrder, u"字根序"_s, u"*木**"_s},
        // A character not in 檢字表 adds nothing.
        WholeLoadCase{u"丅"_s, none, u"字根序"_s, u"**"_s}, WholeLoadCase{u"丅丄"_s, none, u"字根組"_s, u"*"_s},
        WholeLoadCase{u""_s, none, u"字根組"_s, u"*"_s}, WholeLoadCase{u""_s, sql, u"字根序"_s, u""_s},
        // Repeat symbols: the component two to four times; the root row
        // keeps the typed text.
        WholeLoadCase{u"⑨口"_s, none, u"字根組"_s, u"*口*口*口*口*"_s},
        WholeLoadCase{u"⑤口"_s, inputOrder, u"字根序"_s, u"*口*口*"_s},
        WholeLoadCase{u"⑥木"_s, listLevels, u"字根組"_s, u"*木*木*木*"_s},
        WholeLoadCase{u"⑤"_s, listLevels, u"部件序"_s, u"*⑤*"_s},
        // Equal numbers are never exchanged with each other, yet an exchange
        // with a smaller one reorders them: 2, 2, 1 ends 1, second 2, first 2.
        WholeLoadCase{u"乙丁丙"_s, none, u"字根組"_s, u"*丙*丁*乙*"_s},
        // At most 101 codes are gathered.
        WholeLoadCase{u"长长"_s, none, u"字根組"_s, u"*"_s + QString(u"口*"_s).repeated(101)},
        // Characters that Like or SQL give a meaning are matched as themselves.
        WholeLoadCase{u"["_s, listLevels, u"部件序"_s, u"*[[]*"_s}, WholeLoadCase{u"%"_s, listLevels, u"部件序"_s, u"*%*"_s},
        WholeLoadCase{u"'"_s, listLevels, u"部件序"_s, u"*'*"_s}, WholeLoadCase{u"甲"_s, none, u"字根序"_s, u"*[[]木*"_s},
        // A character outside the BMP is one character.
        WholeLoadCase{u"𠀀"_s, listLevels, u"部件序"_s, u"*𠀀*"_s}));

TEST(DerivationSearch, RunsNoQueryForAPatternOfStarsOnly)
{
    // Default-constructed; only pattern is set below.
    DerivationSearch search;
    for (const QString &pattern : {u""_s, u"*"_s, u"**"_s, u"***"_s}) {
        search.pattern = pattern;
        // Empty or stars only means the whole table. A single other character, even ? or a
        // bracket, means a query runs.
        EXPECT_TRUE(search.listsWholeTable()) << pattern.toStdString();
    }
    for (const QString &pattern : {u"*木*"_s, u"?"_s, u"*[*]*"_s}) {
        search.pattern = pattern;
        EXPECT_FALSE(search.listsWholeTable()) << pattern.toStdString();
    }
}

class DerivationQueryTest : public DerivationQueryFixture, public ::testing::Test
{
};

TEST_F(DerivationQueryTest, ComponentPatternsWrapTheFormulaInStars)
{
    state().searchFieldName = u"部件序"_s;
    // The field decides the shape: on 部件序 an empty formula still gets a star on each side (**),
    // while on 字根組二 it is the single * also seen for 字根組 in the whole-load cases.
    EXPECT_EQ(queries.建構組字式(u""_s, false), u"**"_s);
    EXPECT_EQ(queries.建構組字式(u"木"_s, true), u"*木*"_s);
    state().searchFieldName = u"字根組二"_s;
    EXPECT_EQ(queries.建構組字式(u""_s, true), u"*"_s);
}

TEST_F(DerivationQueryTest, RootFieldSqlBindsThePatternAndOrdersByRadicalAndStrokes)
{
    const DerivationSearch search = queries.wholeLoad(u"木"_s, optionsOf(none));
    // The default glyph set adds "編號 > 0". The field name is quoted, the pattern is the only bound
    // parameter, and rows are ordered by 部首筆畫排序 and then by 組字字數 descending.
    EXPECT_EQ(search.sql, u"SELECT * From 檢字表 Where 編號>0 and  (  編號 > 0 )  and \"字根序\" Like ?  "
                          "ORDER BY 部首筆畫排序,組字字數 DESC "_s);
    EXPECT_EQ(search.params, QVariantList{u"*木*"_s});
    EXPECT_EQ(search.script->scriptName, u"楷書"_s);
}

TEST_F(DerivationQueryTest, ComponentFieldSqlListsTheGlyphItselfAndFiltersByCountWhenLevelsAreStored)
{
    DerivationOptions options = optionsOf(listLevels);
    options.listLevelsStored = true;
    const DerivationSearch search = queries.wholeLoad(u"木"_s, options);
    // The glyph itself is bound first through 字形=?. Other glyphs must have 組字字數 above 0, so 杏 is
    // dropped although its 部件序 holds 木, while 木 comes in through 字形.
    EXPECT_EQ(search.sql, u"SELECT * From 檢字表 Where (字形=?) or (  ( \"組字字數\" > 0 ) And \"部件序\" Like ?)  "
                          "ORDER BY 部首筆畫排序,組字字數 DESC "_s);
    EXPECT_EQ(search.params, (QVariantList{u"木"_s, u"*木*"_s}));
    EXPECT_EQ(glyphsFound(search), (QStringList{u"木"_s, u"林"_s, u"果"_s, u"由"_s, u"甲"_s}));

    options.listLevelsStored = false;
    // When the levels are not stored, the count clause is replaced by the glyph-set filter.
    EXPECT_TRUE(queries.wholeLoad(u"木"_s, options).sql.contains(u"(字形=?) or (  (  編號 > 0 )  And"_s));
}

struct GlyphSetCase {
    QStringList checked;
    QString filter;
    QString countField;
};

class GlyphSetTest : public DerivationQueryFixture, public ::testing::TestWithParam<GlyphSetCase>
{
};

TEST_P(GlyphSetTest, TheFirstCheckedSetFiltersTheSearch)
{
    const GlyphSetCase &c = GetParam();
    // The predicate reports which menu items are checked. The stored text starting with "1" makes
    // listLevelsStored true.
    DerivationOptions options = derivationOptions([&c](const QString &item) { return c.checked.contains(item); },
                                                  u"1                    "_s);
    EXPECT_TRUE(options.listLevelsStored);
    EXPECT_EQ(options.glyphSet.countField, c.countField);
    EXPECT_TRUE(queries.wholeLoad(u"林口"_s, options).sql.contains(u" (  "_s + c.filter + u" ) "_s));
    options.listLevels = true;
    const DerivationSearch components = queries.wholeLoad(u"木"_s, options);
    // The count column is quoted because names such as 組字字數(Big5) contain parentheses.
    EXPECT_TRUE(components.sql.contains(u" ( \""_s + c.countField + u"\" > 0 )"_s)) << components.sql.toStdString();
    // Running the SQL requires the count column to exist in the fixture's 檢字表.
    EXPECT_NO_THROW(glyphsFound(components));
}

// The cases show the precedence: 常用字 over Big5, Big5 over 簡化字總表, and 漢語大字典 over 楷書. With nothing
// checked, the filter is "編號 > 0" and the count field is 組字字數.
INSTANTIATE_TEST_SUITE_P(
    Sets, GlyphSetTest,
    ::testing::Values(GlyphSetCase{{}, u"編號 > 0"_s, u"組字字數"_s},
                      GlyphSetCase{{u"mnu_常用字"_s, u"mnu_Big5"_s}, u"常用字 > 0"_s, u"組字字數(常用字)"_s},
                      GlyphSetCase{{u"mnu_Big5"_s, u"mnu_簡化字總表"_s}, u"編號 > 0 and 編號 <= 13053"_s,
                                   u"組字字數(Big5)"_s},
                      GlyphSetCase{{u"mnu_簡化字總表"_s}, u"簡化字 > 0"_s, u"組字字數(簡化字)"_s},
                      GlyphSetCase{{u"mnu_漢語大字典"_s, u"mnu_楷書"_s}, u"漢語大字典 > 0"_s,
                                   u"組字字數(漢語大字典)"_s}));

TEST_F(DerivationQueryTest, TypedQuotesBracketsAndPercentSignsFindTheGlyphsThatHoldThem)
{
    DerivationOptions options = optionsOf(listLevels);
    // [ becomes [[] in the pattern and finds both [ and 甲, whose 部件序 is [木.
    EXPECT_EQ(glyphsFound(queries.wholeLoad(u"["_s, options)), (QStringList{u"["_s, u"甲"_s}));
    EXPECT_EQ(glyphsFound(queries.wholeLoad(u"%"_s, options)), (QStringList{u"%"_s, u"申"_s}));
    EXPECT_EQ(glyphsFound(queries.wholeLoad(u"'"_s, options)), (QStringList{u"'"_s, u"由"_s}));
    options.sqlSyntax = true;
    // With the SQL syntax, '? needs two characters starting with '. 由's 字根序 '木 matches, while the
    // one-character ' glyph does not.
    EXPECT_EQ(glyphsFound(queries.wholeLoad(u"'?"_s, options)), (QStringList{u"由"_s}));
}

TEST_F(DerivationQueryTest, AnAncientScriptSearchesItsOwnVariantWrittenRootsWithoutTheSecondFields)
{
    // In 小篆, 口 becomes 曰, the first character of the seal 異寫 "曰口". 木 has no seal 異寫 and stays. The
    // field stays 字根序 even with the alternate flags on.
    state().currentScriptName = u"小篆"_s;
    const DerivationSearch search = queries.wholeLoad(u"口木"_s, optionsOf(altOrder));
    EXPECT_EQ(search.fieldName, u"字根序"_s);
    EXPECT_EQ(search.rootText, u"曰木"_s);
    EXPECT_EQ(search.pattern, u"*曰*木*"_s);
    EXPECT_TRUE(search.sql.endsWith(u"ORDER BY 編號,組字字數 DESC "_s));
    EXPECT_EQ(search.script->scriptName, u"小篆"_s);
    // With the SQL syntax too, the ancient script keeps the first field.
    EXPECT_EQ(queries.wholeLoad(u"木?"_s, optionsOf(sqlAlt)).fieldName, u"字根序"_s);
}

TEST_F(DerivationQueryTest, AnUnknownScriptKeepsTheLastScriptRecordsets)
{
    EXPECT_EQ(queries.wholeLoad(u"林"_s, optionsOf(none)).pattern, u"*木木*"_s);
    // 隸書 is not matched, so the 楷書 recordsets from the first call stay in use and the pattern is
    // unchanged.
    state().currentScriptName = u"隸書"_s;
    EXPECT_EQ(queries.wholeLoad(u"林"_s, optionsOf(none)).pattern, u"*木木*"_s);
}

// A level load under an opened row.
struct LevelLoadCase {
    QString rowText;
    QString scriptName;
    Flags flags;
    QString field;
    QString pattern;
    QString orderBy;
};

void PrintTo(const LevelLoadCase &c, std::ostream *os)
{
    *os << c.rowText.toStdString() << " in " << c.scriptName.toStdString();
}

class LevelLoadTest : public DerivationQueryFixture, public ::testing::TestWithParam<LevelLoadCase>
{
};

TEST_P(LevelLoadTest, ChoosesTheFieldWithoutTheWholeLoadsSteps)
{
    const LevelLoadCase &c = GetParam();
    // The script comes from the argument, not from state.currentScriptName.
    const DerivationSearch search = queries.levelLoad(withSymbols(c.rowText), c.scriptName, optionsOf(c.flags));
    EXPECT_EQ(search.fieldName, c.field);
    EXPECT_EQ(search.pattern, c.pattern);
    EXPECT_EQ(search.rootText, withSymbols(c.rowText));
    EXPECT_TRUE(search.sql.endsWith(u"ORDER BY "_s + c.orderBy)) << search.sql.toStdString();
}

// The ORDER BY tail for 楷書; 小篆 and 金文 use the ancientOrder tail.
const QString regularOrder = u"部首筆畫排序,組字字數 DESC "_s;
const QString ancientOrder = u"編號,組字字數 DESC "_s;

// 林 with the SQL syntax gives 木木 with no stars. 林口 stays on 字根組 despite inputOrder. 小篆 still maps
// 木 to 朩 through the main table but searches 部件序. ⑤口 gives *口*, whereas wholeLoad gives *口*口* for
// the same text with inputOrder.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelLoadTest,
    ::testing::Values(
        LevelLoadCase{u"木"_s, u"楷書"_s, listLevels, u"部件序"_s, u"*木*"_s, regularOrder},
        // The SQL option and the typed order play no part in the choice.
        LevelLoadCase{u"木"_s, u"楷書"_s, Flags{.listLevels = true, .inputOrder = true, .sqlSyntax = true},
                      u"部件序"_s, u"*木*"_s, regularOrder},
        LevelLoadCase{u"林"_s, u"楷書"_s, sql, u"字根序"_s, u"木木"_s, regularOrder},
        LevelLoadCase{u"林口"_s, u"楷書"_s, inputOrder, u"字根組"_s, u"*口*木*木*"_s, regularOrder},
        // Variant-written forms through the main 異寫字根, whatever the script;
        // an ancient script drops the second fields.
        LevelLoadCase{u"木"_s, u"楷書"_s, altLevels, u"部件序二"_s, u"*朩*"_s, regularOrder},
        LevelLoadCase{u"木"_s, u"小篆"_s, altLevels, u"部件序"_s, u"*朩*"_s, ancientOrder},
        LevelLoadCase{u"木"_s, u"金文"_s, altForms, u"字根序"_s, u"*朩*"_s, ancientOrder},
        LevelLoadCase{u"林口"_s, u"楷書"_s, altOrder, u"字根組二"_s, u"*口*朩*朩*"_s, regularOrder},
        // No repeat symbol step.
        LevelLoadCase{u"⑤口"_s, u"楷書"_s, none, u"字根組"_s, u"*口*"_s, regularOrder}));

} // namespace
