// The rich text of the glyph procedures as the tree control reads it.
#include "RichText.h"

#include "GlyphFixture.h"
#include "RtfCellText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

// Prints a run as {font: text}, so a failed comparison of run lists shows each font beside its
// text.
void PrintTo(const RtfRun &run, std::ostream *os)
{
    *os << '{' << run.fontName.toStdString() << ": " << run.text.toStdString() << '}';
}

namespace {

// Row 20 gives the formula 日月 under 連接符號 1 the code U+E000 and 字體 3. Row 21 gives ④日 under 連接符號 5
// the code U+E001 and 字體 8.
const QString formulaRows = u"INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序) VALUES"
                            u" (20, '明', char(57344), 3, 1, '日月'), (21, NULL, char(57345), 8, 5, '④日');"_s;

// Traced under 標楷體: 中 stays plain. 日＋月 finds row 20 and becomes U+E000 in the style's font for 字體
// 3. 文字 stays plain. ④日 finds row 21 and becomes U+E001 in the font for 字體 8. 火＊水 has no row and
// becomes ●.
TEST(RichTextRenderTest, RunsCarryTheStyleFontAndTheExtensionFonts)
{
    GlyphFixture fixture(formulaRows);
    const QString text = withSymbols(u"中日＋月文字④日火＊水"_s);

    const RtfCellText kai(TextToRtf(fixture.state(), text, u"標楷體"_s));
    EXPECT_EQ(kai.runs(), (std::vector<RtfRun>{
                              {u"標楷體"_s, u"中"_s},
                              {u"標楷體外字集三"_s, QString(QChar(0xE000))},
                              {u"標楷體"_s, u"文字"_s},
                              {u"標楷體外字集八"_s, QString(QChar(0xE001))},
                              {u"標楷體"_s, u"●"_s},
                          }));

    // Under 細明體 the unknown formula's font 0 has no entry: the row's own font.
    const RtfCellText ming(TextToRtf(fixture.state(), text, u"細明體"_s));
    EXPECT_EQ(ming.runs(), (std::vector<RtfRun>{
                               {u"細明體"_s, u"中"_s},
                               {u"細明體外字集三"_s, QString(QChar(0xE000))},
                               {u"細明體"_s, u"文字"_s},
                               {u"細明體外字集八"_s, QString(QChar(0xE001))},
                               {u""_s, u"●"_s},
                           }));
    // plainText joins the texts of the runs and drops their fonts, so both styles give the same
    // string.
    EXPECT_EQ(ming.plainText(), u"中"_s + QChar(0xE000) + u"文字"_s + QChar(0xE001) + u"●"_s);
}

TEST(RichTextRenderTest, EmptyTextHasNoRuns)
{
    GlyphFixture fixture;
    // Even with a style font, empty text yields no runs at all, not one empty run.
    EXPECT_TRUE(RtfCellText(TextToRtf(fixture.state(), u""_s, u"標楷體"_s)).runs().empty());
}

} // namespace
