#include "ComponentCodes.h"
#include "FormulaBuilder.h"
#include "GlyphFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

char32_t codePoint(const QString &character)
{
    return character.toUcs4().value(0);
}

// Description sequences of real and made-up characters; made-up ones use
// code points of the private-use area beyond U+F000.
QHash<char32_t, QString> sampleIds()
{
    const std::pair<QString, QString> sequences[] = {
        {u"林"_s, u"⿰木木"_s},       {u"昌"_s, u"⿱日日"_s},        {u"吅"_s, u"⿰口口"_s},
        {u"品"_s, u"⿱口吅"_s},       {u"㗊"_s, u"⿱吅吅"_s},        {u"燚"_s, u"⿰⿱火火⿱火火"_s},
        {u"\uF001"_s, u"⿲木木木"_s}, {u"\uF002"_s, u"⿳口口口"_s},  {u"\uF003"_s, u"⿰⿰火火⿰火火"_s},
        {u"\uF004"_s, u"⿱⿱口口⿱口口"_s},                          {u"江"_s, u"⿰氵工"_s},
        {u"斑"_s, u"⿲王文王"_s},     {u"衍"_s, u"⿰彳⿰氵亍"_s},    {u"國"_s, u"⿴囗或"_s},
        {u"棽"_s, u"⿱⿰木木今"_s},   {u"梁"_s, u"⿱⿰氵刅木"_s},    {u"\uF005"_s, u"⿰⿱夕夕木"_s},
        {u"筆"_s, u"⿱𥫗聿"_s},       {u"珠"_s, u"⿰𤣩朱"_s},        {u"尸"_s, u"⿰丿{50}"_s},
        {u"\uF006"_s, u"⿰㇯五一木"_s}, {u"音"_s, u"⿱立日"_s},       {u"二"_s, u"⿱一一"_s},
        {u"口"_s, u"口"_s},           {u"\uF007"_s, u"⿰木"_s},      {u"\uF009"_s, u"⿰⿰木木⿰木木"_s},
        {u"\uF00A"_s, u"⿱𠆢一"_s},
    };
    QHash<char32_t, QString> ids;
    for (const auto &[character, sequence] : sequences)
        ids.insert(codePoint(character), sequence);
    return ids;
}

struct Case {
    QString character;
    bool root;
    int kind;
    QString sequence; // with the stand-ins of withSymbols
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.character.toStdString();
}

class FormulaBuilderTest : public testing::TestWithParam<Case>
{
protected:
    const QHash<char32_t, QString> ids = sampleIds();
    ComponentCodes codes{{{codePoint(u"𥫗"_s), codePoint(u"⺮"_s)}}};
    // Every component but the stroke 一 is a useful one.
    FormulaBuilder formulas{ids, {codePoint(u"林"_s)}, codes, [](QChar c) { return c != u'一'; }};
};

TEST_P(FormulaBuilderTest, WritesTheDescriptionAsAFormula)
{
    const Case &c = GetParam();
    const Formula formula = formulas.formulaOf(codePoint(c.character), c.character[0], c.root);
    EXPECT_EQ(formula.kind, c.kind);
    EXPECT_EQ(formula.sequence, withSymbols(c.sequence));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FormulaBuilderTest,
    testing::Values(
        // Operators give the kinds; the sequence holds the units.
        Case{u"江"_s, false, 1, u"氵工"_s}, Case{u"斑"_s, false, 1, u"王文王"_s}, Case{u"國"_s, false, 3, u"囗或"_s},
        // A nested part of the same kind joins its units; one that a
        // character describes is that character.
        Case{u"衍"_s, false, 1, u"彳氵亍"_s}, Case{u"棽"_s, false, 2, u"林今"_s}, Case{u"\uF009"_s, false, 5, u"⑤林"_s},
        // Equal components repeated.
        Case{u"林"_s, false, 5, u"⑤木"_s}, Case{u"昌"_s, false, 5, u"④日"_s}, Case{u"\uF001"_s, false, 5, u"⑦木"_s},
        Case{u"\uF002"_s, false, 5, u"⑧口"_s}, Case{u"\uF003"_s, false, 5, u"⑩火"_s},
        Case{u"\uF004"_s, false, 5, u"⑪口"_s}, Case{u"品"_s, false, 5, u"⑥口"_s}, Case{u"㗊"_s, false, 5, u"⑨口"_s},
        Case{u"燚"_s, false, 5, u"⑨火"_s}, Case{u"\uF005"_s, false, 1, u"④夕木"_s},
        // Any other nested part is bracketed: kind 4.
        Case{u"梁"_s, false, 4, u"（氵＋刅）－木"_s},
        // Components beyond the Basic Multilingual Plane, and parts.
        Case{u"筆"_s, false, 2, u"⺮聿"_s}, Case{u"\uF00A"_s, false, 2, u"\uE000一"_s}, Case{u"尸"_s, false, 1, u"丿\uE000"_s},
        // The 玉 radical 𤣩 is written as 王.
        Case{u"珠"_s, false, 1, u"王朱"_s},
        Case{u"\uF006"_s, false, 1, u"\uE000木"_s},
        // Roots keep the units of a plain formula of useful components as
        // kind 9; any other root is a leaf.
        Case{u"音"_s, true, 9, u"立日"_s}, Case{u"林"_s, true, 9, u"⑤木"_s}, Case{u"斑"_s, true, 9, u"王文王"_s},
        Case{u"二"_s, true, 0, u"二"_s}, Case{u"國"_s, true, 0, u"國"_s}, Case{u"梁"_s, true, 0, u"梁"_s},
        Case{u"珠"_s, true, 9, u"王朱"_s}, Case{u"口"_s, true, 0, u"口"_s},
        // No usable description: the glyph itself.
        Case{u"口"_s, false, 0, u"口"_s}, Case{u"\uF007"_s, false, 0, u"\uF007"_s}, Case{u"\uF008"_s, false, 0, u"\uF008"_s}));

TEST(ComponentCodes, GiveEachPartOnePrivateUseCode)
{
    ComponentCodes codes({{codePoint(u"𥫗"_s), codePoint(u"⺮"_s)}});
    EXPECT_EQ(codes.forCharacter(codePoint(u"木"_s)), u'木');
    EXPECT_EQ(codes.forCharacter(codePoint(u"𥫗"_s)), u'⺮');
    EXPECT_EQ(codes.characterOf(u'⺮'), codePoint(u"𥫗"_s));

    EXPECT_EQ(codes.forCharacter(codePoint(u"𤣩"_s)), u'王'); // written as 王
    const QChar top = codes.forCharacter(codePoint(u"𠆢"_s));
    const QChar part = codes.forPart(u"{50}"_s);
    EXPECT_EQ(top, QChar(0xE000));
    EXPECT_EQ(part, QChar(0xE001));
    EXPECT_EQ(codes.forPart(u"{50}"_s), part);
    EXPECT_EQ(codes.characterOf(top), codePoint(u"𠆢"_s));
    EXPECT_EQ(codes.characterOf(part), 0u);
    EXPECT_TRUE(ComponentCodes::isPrivateUse(part));
    EXPECT_FALSE(ComponentCodes::isPrivateUse(QChar(0xEDC0))); // the trigram characters begin there
}

} // namespace
