#include "FormulaAnalysis.h"

#include "Database.h"
#include "EngineError.h"
#include "GlyphFixture.h"
#include "Recordset.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Formula keys of typed text (the scan alone).
struct KeyCase {
    QString text;
    int kind;
    QString key;
    int lastSymbol;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.text.toStdString();
}

class FormulaKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(FormulaKeyTest, ScansTheTypedText)
{
    SharedState state;
    loadConnectionSymbols(state);
    const KeyCase &c = GetParam();
    const FormulaKey formula = FormulaKeyOf(state, withSymbols(c.text));
    EXPECT_EQ(formula.kind, c.kind);
    EXPECT_EQ(formula.key, withSymbols(c.key));
    EXPECT_EQ(formula.lastSymbol, c.lastSymbol);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FormulaKeyTest,
    ::testing::Values(
        // The last join operator decides the kind.
        KeyCase{u"日＋月"_s, 1, u"日月"_s, 0}, KeyCase{u"日＋月－火"_s, 2, u"日月火"_s, 0},
        KeyCase{u"日＊月＋火"_s, 1, u"日月火"_s, 0},
        // Without join operator: kind 5 for two characters, else 4.
        KeyCase{u"④日"_s, 5, u"④日"_s, 4}, KeyCase{u"日月"_s, 5, u"日月"_s, 0},
        KeyCase{u"日月火"_s, 4, u"日月火"_s, 0}, KeyCase{u"④日月"_s, 4, u"④日月"_s, 0},
        KeyCase{u"＋日"_s, 5, u"＋日"_s, 0},
        // A bracket takes the text inside the outer characters, operators included.
        KeyCase{u"（日＋月）"_s, 4, u"日＋月"_s, 12}, KeyCase{u"（日）"_s, 4, u"日"_s, 12},
        KeyCase{u"日（月）"_s, 4, u"日（月"_s, 12}, KeyCase{u"日）月"_s, 4, u"日）"_s, 13},
        KeyCase{u"日）"_s, 5, u"日）"_s, 0},
        // Symbols only: the key is the whole text.
        KeyCase{u"＋－＊"_s, 3, u"＋－＊"_s, 3}, KeyCase{u"日＋－"_s, 2, u"日"_s, 2},
        KeyCase{u"＋－日"_s, 2, u"日"_s, 0}, KeyCase{u"〇日月"_s, 4, u"〇日月"_s, 0}));

// Runs of the analysis over fixture rows.
class AnalyseFormulaTest : public ::testing::Test
{
protected:
    FormulaAnalysisResult analyse(const QString &text) { return AnalyseFormula(fixture->state(), withSymbols(text)); }
    void open(const QString &rows) { fixture = std::make_unique<GlyphFixture>(rows); }
    SharedState &state() { return fixture->state(); }

    struct TypedCase {
        QString text;
        qint32 number;
    };
    // Each text finds its glyph (or -1) with no similar glyph beside it.
    void expectAlone(std::initializer_list<TypedCase> cases)
    {
        for (const TypedCase &c : cases) {
            const FormulaAnalysisResult result = analyse(c.text);
            EXPECT_EQ(result.number, c.number) << c.text.toStdString();
            EXPECT_FALSE(result.similarGlyphsText) << c.text.toStdString();
        }
    }

    std::unique_ptr<GlyphFixture> fixture;
};

TEST_F(AnalyseFormulaTest, OneCharacterIsLookedUpByGlyphOnly)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES"
         u" (11, '日', 2, 0, '日'), (10, '日', 0, 0, '日'), (12, NULL, 3, 0, '火');"_s);

    // The first row of that glyph in index order, whatever its font.
    FormulaAnalysisResult found = analyse(u"日"_s);
    EXPECT_EQ(found.number, 11);
    EXPECT_FALSE(found.similarGlyphsText);
    EXPECT_FALSE(found.glyphText);

    const FormulaAnalysisResult missing = analyse(u"火"_s);
    EXPECT_EQ(missing.number, -1);
    EXPECT_FALSE(missing.similarGlyphsText);
    EXPECT_EQ(analyse(u" 日  "_s).number, 11);
}

TEST_F(AnalyseFormulaTest, SingleCharacterLeftOverFromSymbolsGoesToTheGlyphBox)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES (30, '旦', 0, 2, '日');"_s);

    for (const QString &text : {u"（日）"_s, u"日＋－"_s}) {
        const FormulaAnalysisResult result = analyse(text);
        EXPECT_EQ(result.number, 0) << text.toStdString();
        EXPECT_EQ(result.glyphText, u"日"_s);
    }
    // The last character examined is no symbol: (2, 日) is sought.
    const FormulaAnalysisResult sought = analyse(u"＋－日"_s);
    EXPECT_EQ(sought.number, 30);
    EXPECT_FALSE(sought.glyphText);
}

TEST_F(AnalyseFormulaTest, ExactFormulaIsFoundFirst)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序) VALUES"
         u" (20, '明', NULL, 0, 1, '日月'), (21, NULL, 'x', 3, 4, '日＋月'), (22, '昍', NULL, 0, 5, '④日'),"
         u" (23, NULL, 'y', 3, 4, '日月火'), (24, NULL, 'z', 3, 5, '日月');"_s);
    expectAlone({
        {u"日＋月"_s, 20},     {u"  日＋月 "_s, 20}, {u"（日＋月）"_s, 21}, {u"④日"_s, 22},
        {u"日月火"_s, 23},     {u"日月"_s, 24},
        // (2, 日月) is not stored, and neither component has a root sequence.
        {u"日－月"_s, -1},
    });
}

TEST_F(AnalyseFormulaTest, TwoGlyphsWithTheTypedFormulaGiveTheLaterAndListTheEarlier)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES"
         u" (20, '明', 0, 1, '日月'), (21, '朙', 0, 1, '日月'), (25, '昌', 0, 1, '日日');"_s);

    const FormulaAnalysisResult result = analyse(u"日＋月"_s);
    EXPECT_EQ(result.number, 21);
    EXPECT_EQ(result.similarGlyphsText, u",相似字形: 明"_s);

    // The rows after the match hold other formulas: nothing similar.
    const FormulaAnalysisResult alone = analyse(u"日＋日"_s);
    EXPECT_EQ(alone.number, 25);
    EXPECT_FALSE(alone.similarGlyphsText);
}

TEST_F(AnalyseFormulaTest, RootSequenceWalkListsOtherKindsAndReturnsTheLastOfTheTypedKind)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序, 字根序) VALUES"
         u" (10, '日', NULL, 0, 0, '日', '日'), (11, '月', NULL, 0, 0, '月', '月'),"
         u" (20, '明', NULL, 0, 1, '日月', '日月'), (32, NULL, 'x', 3, 3, '日月', '日月'),"
         u" (33, '朙', NULL, 0, 2, '囧月', '日月'), (34, '', NULL, 0, 9, '日月', '日月');"_s);

    // (2, 日月) is not stored; its root sequence 日月 is, four times. The
    // display text is 字形 for font 0 (also when empty), else the formula.
    const FormulaAnalysisResult result = analyse(u"日－月"_s);
    EXPECT_EQ(result.number, 33);
    EXPECT_EQ(result.similarGlyphsText, withSymbols(u",相似字形: 明[日＊月][]"_s));
}

TEST_F(AnalyseFormulaTest, WalkThatReachesTheLastRowEndsNormally)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序) VALUES"
         u" (10, '龜', 0, 0, '龜', '龜'), (70, '𪚥', 0, 1, '龜龜', '龜龜'), (71, NULL, 3, 3, '龜龜', '龜龜');"_s);

    const FormulaAnalysisResult result = analyse(u"龜－龜"_s);
    EXPECT_EQ(result.number, 70);
    EXPECT_EQ(result.similarGlyphsText, withSymbols(u",相似字形: [龜＊龜]"_s));
}

class DerivedKeysTest : public AnalyseFormulaTest
{
protected:
    DerivedKeysTest()
    {
        open(u"INSERT INTO 字根 (字形, 編號) VALUES ('⺼', 0), ('日', 1), ('月', 2), ('肉', 3), ('火', 4);"
             u"INSERT INTO 異寫字根 (字根, 異寫) VALUES ('月', '⺼'), ('水', '');"
             u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序, 字根序二, 字根組, 字根組二) VALUES"
             u" (10, '日', 0, 0, '日', '日', NULL, NULL, NULL), (11, '月', 0, 0, '月', '月', NULL, NULL, NULL),"
             u" (12, '火', 0, 0, '火', '火', NULL, NULL, NULL), (13, '水', 0, 0, '水', '水', NULL, NULL, NULL),"
             u" (60, '朋', 0, 1, '肉肉', '肉肉', '⺼⺼', '肉肉', '⺼⺼'),"
             u" (61, '明', 0, 1, '日月', '日月', '日⺼', '日月', '⺼日'),"
             u" (62, '炙', 0, 1, '肉火', '肉火', '⺼火', '肉火', '⺼火'),"
             u" (63, '空', 0, 4, '空', '', '', '', '');"_s);
    }
};

TEST_F(DerivedKeysTest, EachFallbackKeyFindsItsGlyph)
{
    expectAlone({
        {u"月＋月"_s, 60}, // variant-written roots ⺼⺼
        {u"月＋日"_s, 61}, // component set 日月
        {u"火＋月"_s, 62}, // variant-written component set ⺼火
        {u"水＋火"_s, -1}, // keys 水火, 火 (水 has an empty variant), 水火 and 火 found nowhere
        // No component has a row: every derived key is empty and finds
        // nothing, not the row whose keys are empty.
        {u"乙＋丙"_s, -1},
    });
}

TEST_F(DerivedKeysTest, KeysAreBuiltAsStoredKeysAre)
{
    SharedState &s = state();
    EXPECT_EQ(RootSequence(s, u"火月"_s), u"火月"_s);
    EXPECT_EQ(VariantWrittenRoots(s, u"火月水"_s), u"火⺼"_s); // an empty 異寫 adds nothing
    EXPECT_EQ(ComponentSet(s, u"火月"_s), u"月火"_s);
    EXPECT_EQ(VariantComponentSet(s, u"月火"_s), u"⺼火"_s);
    EXPECT_EQ(s.currentGlyphRecordset->Index(), u"字形"_s);
}

TEST_F(AnalyseFormulaTest, ComponentSetOfMoreThanThirtyOneEndsTheAnalysis)
{
    // 32 components with their numbers; the set of the first 31 belongs to glyph 90.
    QString rows;
    QString components;
    for (int k = 0; k < 32; ++k) {
        const QString c(QChar(char16_t(0x4E00 + k)));
        components += c;
        rows += u"INSERT INTO 字根 (字形, 編號) VALUES ('%1', %2);"_s.arg(c).arg(k + 1);
        rows += u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序) VALUES (%1, '%2', 0, 0, '%2', '%2');"_s
                    .arg(100 + k)
                    .arg(c);
    }
    rows += u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根組) VALUES (90, NULL, 3, 4, 'x', '%1');"_s.arg(
        components.left(31));
    open(rows);

    QString reversed = components;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(analyse(reversed.right(31)).number, 90);
    EXPECT_EQ(analyse(reversed).number, -1);
}

class RootSequenceTest : public AnalyseFormulaTest
{
protected:
    RootSequenceTest()
    {
        open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序) VALUES"
             u" (10, '日', 0, 0, '日', '日'), (11, '月', 0, 0, '月', '月'), (20, '明', 0, 1, '日月', '日月'),"
             // Several rows of one glyph: those of font 0 count, each with its roots.
             u" (41, '彐', 0, 0, '甲', '甲'), (42, '彐', 2, 0, '乙', '乙'), (43, '彐', 0, 1, '明', '明'),"
             // Kind 9 stops an expansion, but not the root sequence's own row.
             u" (44, '丨', 0, 9, '明', '明'), (45, '丿', 0, 1, '丨', '丨'),"
             // A Null kind counts as a plain component.
             u" (46, '乚', 0, NULL, '明', '明'), (47, '亅', 0, 1, '乚', '乚'),"
             u" (48, '丶', 0, 1, '日', NULL);"_s);
    }
};

TEST_F(RootSequenceTest, ComponentsAreReplacedByTheirRoots)
{
    struct Case {
        QString key;
        QString roots;
    };
    const Case cases[] = {
        {u"日"_s, u"日"_s},     {u"明"_s, u"日月"_s},   {u"明＋日"_s, u"日月日"_s}, {u"彐"_s, u"甲日月"_s},
        {u"丨"_s, u"日月"_s},   {u"丿"_s, u"明"_s},     {u"乚"_s, u"明"_s},         {u"亅"_s, u"明"_s},
        {u"丶"_s, u""_s},       {u"乙"_s, u""_s},       {u"（日）"_s, u"日"_s},
        // A repeat symbol repeats the unit of the component after it.
        {u"④日"_s, u"日日"_s},  {u"⑤日"_s, u"日日"_s},  {u"⑥日"_s, u"日日日"_s},   {u"⑦日"_s, u"日日日"_s},
        {u"⑧日"_s, u"日日日"_s}, {u"⑨日"_s, u"日日日日"_s}, {u"⑩日"_s, u"日日日日"_s}, {u"⑪日"_s, u"日日日日"_s},
        {u"④明"_s, u"日月日月"_s}, {u"⑥丨"_s, u"日月日月日月"_s}, {u"④乚"_s, u"乚乚"_s},
        // A component without a row adds nothing, also after a unit.
        {u"④日④乙"_s, u"日日"_s}, {u"④乙月"_s, u"月"_s}, {u"日④"_s, u"日"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RootSequence(state(), withSymbols(c.key)), c.roots) << c.key.toStdString();
}

TEST_F(RootSequenceTest, ExpansionKeepsTheCurrentRow)
{
    dao::Recordset &glyphs = *state().currentGlyphRecordset;
    glyphs.setIndex(u"編號"_s);
    glyphs.Seek(u"="_s, 45);

    EXPECT_EQ(ExpandRootSequence(state(), u"明彐"_s), u"日月甲"_s);
    EXPECT_EQ(glyphs.Fields(u"編號"_s).toInt(), 45);
    EXPECT_EQ(glyphs.Index(), u"字形"_s);
    // The walk goes on from the row that was current, in 字形 order.
    glyphs.MoveNext();
    EXPECT_EQ(glyphs.Fields(u"字形"_s).toString(), u"乚"_s);
}

class ExpansionLimitTest : public AnalyseFormulaTest
{
protected:
    // A chain of `depth` glyphs from `first` on, each the root sequence of
    // the one before, ending in a plain component.
    static QString chainRows(char16_t first, int depth)
    {
        QString rows;
        for (int k = 0; k <= depth; ++k) {
            const QChar glyph(char16_t(first + k));
            const QChar roots = k < depth ? QChar(char16_t(first + k + 1)) : glyph;
            rows += u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序) VALUES (%1, '%2', 0, %3, 'x', '%4');"_s
                        .arg(first + k)
                        .arg(glyph)
                        .arg(k < depth ? 1 : 0)
                        .arg(roots);
        }
        return rows;
    }

    int failureNumber(const QString &sequence)
    {
        try {
            ExpandRootSequence(state(), sequence);
        } catch (const dao::EngineError &error) {
            return error.Number();
        }
        return 0;
    }
};

TEST_F(ExpansionLimitTest, CycleEndsTheExpansionAsAFailure)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序) VALUES"
         u" (10, '日', 0, 0, '日', '日'), (50, '亠', 0, 1, '亠日', '亠日'),"
         u" (51, '亻', 0, 1, '彳', '彳'), (52, '彳', 0, 1, '亻', '亻'), (53, '田', 0, 1, '亻', '亻');"_s);

    EXPECT_EQ(failureNumber(u"亠"_s), 28);
    EXPECT_EQ(failureNumber(u"日田"_s), 28);
    // Inside the analysis the failure is quiet: nothing found, nothing listed.
    const FormulaAnalysisResult result = analyse(u"亠－日"_s);
    EXPECT_EQ(result.number, -1);
    EXPECT_FALSE(result.similarGlyphsText);
}

TEST_F(ExpansionLimitTest, DeepChainsEndAtSixtyFourLevels)
{
    open(chainRows(0x4E00, 64) + chainRows(0x5000, 65));
    EXPECT_EQ(ExpandRootSequence(state(), QString(QChar(0x4E00))), QString(QChar(char16_t(0x4E00 + 64))));
    EXPECT_EQ(failureNumber(QString(QChar(0x5000))), 28);
}

TEST_F(AnalyseFormulaTest, DatabaseFailureEndsTheAnalysisQuietly)
{
    open(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES (20, '明', 0, 1, '日月');"_s);
    state().mainDatabase->Close();
    const FormulaAnalysisResult result = analyse(u"日＋月"_s);
    EXPECT_EQ(result.number, -1);
    EXPECT_FALSE(result.similarGlyphsText);
}

TEST_F(AnalyseFormulaTest, BadInputNeverCrashes)
{
    open(u"INSERT INTO 字根 (字形, 編號) VALUES ('日', 1), ('月', 2);"
         u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序) VALUES"
         u" (10, '日', 0, 0, '日', '日'), (11, '月', 0, 0, '月', '月'), (12, '𠀀', 0, 0, '𠀀', '𠀀');"_s);
    const QString bad[] = {
        u""_s, u"   "_s, u"（日＋月"_s, u"日＋月）"_s, u"＋"_s, u"＋＋"_s, u"－日－"_s, u"日④"_s, u"④④④"_s,
        u"（"_s, u"（）"_s, u"〇"_s, u"日月"_s.repeated(20), u"日＋"_s.repeated(40), u"𠀀"_s, u"𠀀＋𠀁"_s,
        QString(QChar(0xD840)), u"日"_s + QChar(0xDC00) + u"月"_s, u"\r\n\t"_s,
    };
    for (const QString &text : bad) {
        const FormulaAnalysisResult result = analyse(text);
        EXPECT_GE(result.number, -1) << text.toStdString();
    }
    EXPECT_EQ(analyse(u""_s).number, -1);
    // A character outside the BMP is two code units: a two-character key.
    EXPECT_EQ(analyse(u"𠀀"_s).number, -1);
}

} // namespace
