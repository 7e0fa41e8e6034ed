#include "RichText.h"

#include "GlyphFixture.h"
#include "Recordset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(RtfHexCharTest, WritesTheCodePage950CodeAsEscapes)
{
    const std::pair<QString, QString> cases[] = {
        {u"中"_s, u"\\'a4\\'a4"_s},
        {QString(QChar(0xE000)), u"\\'fa\\'40"_s},  // component codes: the user-defined rows
        {QString(QChar(0xF6A4)), u"\\'8d\\'f2"_s},
        {u"A"_s, u"\\'41"_s},
        {u"~"_s, u"\\'7e"_s},
        {u"中文"_s, u"\\'a4\\'a4"_s},               // the first character only
        {u"\t"_s, u""_s},                          // below 0x10: one digit
        {u""_s, u""_s},
        {QString(QChar(0x0E01)), u"\\'3f"_s},      // not in the code page: "?"
        {QString(QChar(0xD840)), u"\\'3f"_s},      // half of a character outside the BMP
    };
    for (const auto &[character, escapes] : cases)
        EXPECT_EQ(RtfHexChar(character), escapes) << character.toStdString();
}

// The font tables, from the Big5 bytes of the face names.
QString fontTable(const QString &face, int base)
{
    const QString extension = u"\\'a5\\'7e\\'a6\\'72\\'b6\\'b0"_s;
    const QString numerals[] = {u"\\'a4\\'40"_s, u"\\'a4\\'47"_s, u"\\'a4\\'54"_s, u"\\'a5\\'7c"_s,
                                u"\\'a4\\'ad"_s, u"\\'a4\\'bb"_s, u"\\'a4\\'43"_s, u"\\'a4\\'4b"_s};
    QString table = u"{\\fonttbl{\\f%1\\fscript\\fcharset136%2;}"_s.arg(base).arg(face);
    for (int n = 1; n <= 8; ++n)
        table += u"{\\f%1\\fmodern\\fcharset136%2%3%4;}"_s.arg(base + n).arg(face, extension, numerals[n - 1]);
    return table + u'}';
}

const QString kaiFace = u"\\'bc\\'d0\\'b7\\'a2\\'c5\\'e9"_s;
const QString mingFace = u"\\'b2\\'d3\\'a9\\'fa\\'c5\\'e9"_s;

QString document(const QString &style, const QString &body)
{
    const QString table = style == u"標楷體"_s ? fontTable(kaiFace, 0) : fontTable(mingFace, 16);
    return u"{\\rtf1\\ansi\\deflang1033"_s + table + body + u'}';
}

// Formulas with their characters in the extension fonts: U+E000 is Big5
// FA40, U+E001 FA41 and so on.
const QString formulaRows =
    u"INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序) VALUES"
    u" (20, '明', char(57344), 3, 1, '日月'), (21, NULL, char(57345), 1, 5, '④日'),"
    u" (22, NULL, char(57346), 2, 1, '④日月'), (23, NULL, char(57347), 4, 5, '〇'),"
    u" (24, NULL, char(57348), 5, 4, '日＋月'), (25, NULL, char(57349), 6, 0, ''),"
    u" (26, NULL, char(57350), 7, 1, ''), (27, '朙', NULL, 0, 2, '日月'), (28, NULL, '', 3, 3, '日月');"_s;

struct RtfCase {
    QString text;
    QString kaiBody;
    QString mingBody;
};

void PrintTo(const RtfCase &c, std::ostream *os)
{
    *os << c.text.toStdString();
}

class TextToRtfTest : public ::testing::TestWithParam<RtfCase>
{
};

TEST_P(TextToRtfTest, WritesCharactersAndResolvedFormulas)
{
    GlyphFixture fixture(formulaRows);
    const RtfCase &c = GetParam();
    const QString text = withSymbols(c.text);
    EXPECT_EQ(TextToRtf(fixture.state(), text, u"標楷體"_s), document(u"標楷體"_s, c.kaiBody));
    EXPECT_EQ(TextToRtf(fixture.state(), text, u"細明體"_s), document(u"細明體"_s, c.mingBody));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToRtfTest,
    ::testing::Values(
        RtfCase{u""_s, u""_s, u""_s},
        // Plain characters in a row share one group.
        RtfCase{u"中文"_s, u"{\\f0\\'a4\\'a4\\'a4\\'e5}"_s, u"{\\f16\\'a4\\'a4\\'a4\\'e5}"_s},
        // A character before a join operator opens the formula; the font of the
        // formula's glyph is its 字體 in the style's numbering.
        RtfCase{u"日＋月"_s, u"{\\f3\\'fa\\'40}"_s, u"{\\f19\\'fa\\'40}"_s},
        RtfCase{u"中日＋月文"_s, u"{\\f0\\'a4\\'a4}{\\f3\\'fa\\'40}{\\f0\\'a4\\'e5}"_s,
                u"{\\f16\\'a4\\'a4}{\\f19\\'fa\\'40}{\\f16\\'a4\\'e5}"_s},
        // A repeat symbol with its component; with a join after it, one formula.
        RtfCase{u"④日"_s, u"{\\f1\\'fa\\'41}"_s, u"{\\f17\\'fa\\'41}"_s},
        RtfCase{u"中④日＋月"_s, u"{\\f0\\'a4\\'a4}{\\f2\\'fa\\'42}"_s, u"{\\f16\\'a4\\'a4}{\\f18\\'fa\\'42}"_s},
        // The last symbol alone is a formula between plain characters.
        RtfCase{u"日〇月"_s, u"{\\f0\\'a4\\'e9}{\\f4\\'fa\\'43}{\\f0\\'a4\\'eb}"_s,
                u"{\\f16\\'a4\\'e9}{\\f20\\'fa\\'43}{\\f16\\'a4\\'eb}"_s},
        RtfCase{u"（日＋月）中"_s, u"{\\f5\\'fa\\'44}{\\f0\\'a4\\'a4}"_s, u"{\\f21\\'fa\\'44}{\\f16\\'a4\\'a4}"_s},
        // An unclosed bracket takes the rest with an empty key and the kind of
        // the formula before it (0 at first); a carriage return ends it.
        RtfCase{u"中（日月"_s, u"{\\f0\\'a4\\'a4}{\\f6\\'fa\\'45}"_s, u"{\\f16\\'a4\\'a4}{\\f22\\'fa\\'45}"_s},
        RtfCase{u"日＋月（火"_s, u"{\\f3\\'fa\\'40}{\\f7\\'fa\\'46}"_s, u"{\\f19\\'fa\\'40}{\\f23\\'fa\\'46}"_s},
        RtfCase{u"（日月\r中"_s, u"{\\f6\\'fa\\'45}{\\f0\\'a4\\'a4}"_s, u"{\\f22\\'fa\\'45}{\\f16\\'a4\\'a4}"_s},
        // Unknown formulas, and rows without a code, are "●" in font 0 in both styles.
        RtfCase{u"火＊水"_s, u"{\\f0\\'a1\\'b4}"_s, u"{\\f0\\'a1\\'b4}"_s},
        RtfCase{u"日－月"_s, u"{\\f0\\'a1\\'b4}"_s, u"{\\f0\\'a1\\'b4}"_s},
        RtfCase{u"日＊月"_s, u"{\\f0\\'a1\\'b4}"_s, u"{\\f0\\'a1\\'b4}"_s},
        // A join operator that begins the text begins the formula (here the
        // unknown (1, 日)); one that ends it closes the formula with its operand.
        RtfCase{u"＋日月"_s, u"{\\f0\\'a1\\'b4}{\\f0\\'a4\\'eb}"_s, u"{\\f0\\'a1\\'b4}{\\f16\\'a4\\'eb}"_s},
        RtfCase{u"中火＊"_s, u"{\\f0\\'a4\\'a4}{\\f0\\'a1\\'b4}"_s, u"{\\f16\\'a4\\'a4}{\\f0\\'a1\\'b4}"_s},
        // A character outside the BMP: two code units, each "?".
        RtfCase{u"𠀀"_s, u"{\\f0\\'3f\\'3f}"_s, u"{\\f16\\'3f\\'3f}"_s}));

TEST(TextToRtfStateTest, BadTextStillGivesOneBalancedDocument)
{
    GlyphFixture fixture(formulaRows);
    const QString texts[] = {u"（"_s, u"）"_s, u"＋"_s, u"＋＋＋"_s, u"④"_s, u"日④"_s, u"④④④日"_s, u"（（日）"_s,
                             u"日）月"_s, u"\r"_s, u"日\r＋月"_s, u"𠀀（"_s, u"〇〇"_s, u"日＋"_s.repeated(40)};
    for (const QString &text : texts) {
        const QString rtf = TextToRtf(fixture.state(), withSymbols(text), u"標楷體"_s);
        EXPECT_EQ(rtf.count(u'{'), rtf.count(u'}')) << text.toStdString();
        EXPECT_TRUE(rtf.startsWith(document(u"標楷體"_s, {}).chopped(1))) << text.toStdString();
        EXPECT_TRUE(rtf.endsWith(u"}}"_s)) << text.toStdString();
    }
}

TEST(TextToRtfStateTest, LeavesTheMainGlyphRecordsetOnTheFormulaIndex)
{
    GlyphFixture fixture(formulaRows);
    SharedState &state = fixture.state();
    TextToRtf(state, withSymbols(u"日＋月"_s), u"標楷體"_s);
    EXPECT_EQ(state.mainGlyphRecordset->Index(), u"構字式"_s);
}

} // namespace
