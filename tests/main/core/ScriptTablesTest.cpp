/*
 * Checks the script lookups. One test checks which script database a font name selects and whether
 * that font counts as ancient. Another checks which fixed font numbers name the ancient fonts. A
 * third checks the script list with its seal and ancient kinds. Each FontCase pairs a font name
 * with the script expected from scriptOfFontName and the flag expected from isAncientScriptFont.
 */
#include "ScriptTables.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct FontCase {
    const char16_t *fontName;
    const char16_t *scriptName; // the script whose database the name selects
    bool ancient;
};

void PrintTo(const FontCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.fontName).toStdString();
}

class ScriptOfFont : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(ScriptOfFont, SelectsTheDatabaseOfItsScript)
{
    const QString fontName = QString::fromUtf16(GetParam().fontName);
    EXPECT_EQ(scriptOfFontName(fontName).scriptName, QString::fromUtf16(GetParam().scriptName));
    EXPECT_EQ(isAncientScriptFont(fontName), GetParam().ancient);
}

// Names are matched exactly. The lowercase "qenli金文", the empty name and unknown names like "hzkf"
// all fall back to 楷書 and are not ancient.
INSTANTIATE_TEST_SUITE_P(Fonts, ScriptOfFont,
                         ::testing::Values(FontCase{u"北師大說文小篆", u"小篆", true},
                                           FontCase{u"北師大說文重文", u"小篆", true},
                                           FontCase{u"Qenli金文", u"金文", true},
                                           FontCase{u"Qenli甲骨文", u"甲骨文", true},
                                           FontCase{u"Qenli楚系文字", u"楚系文字", true},
                                           FontCase{u"標楷體", u"楷書", false},
                                           FontCase{u"hzkf", u"楷書", false},
                                           FontCase{u"", u"楷書", false},
                                           FontCase{u"qenli金文", u"楷書", false}));

// Only numbers 13 to 17 have names, one for each ancient font in turn. The neighbours 12 and 18,
// and 0, give none.
TEST(ScriptTables, FixedFontNumbersNameTheAncientFontsInOrder)
{
    EXPECT_FALSE(fixedFontName(0));
    EXPECT_FALSE(fixedFontName(12));
    EXPECT_EQ(fixedFontName(13), u"北師大說文小篆"_s);
    EXPECT_EQ(fixedFontName(14), u"北師大說文重文"_s);
    EXPECT_EQ(fixedFontName(15), u"Qenli金文"_s);
    EXPECT_EQ(fixedFontName(16), u"Qenli甲骨文"_s);
    EXPECT_EQ(fixedFontName(17), u"Qenli楚系文字"_s);
    EXPECT_FALSE(fixedFontName(18));
}

// allScripts holds five entries, and regularScript is the first of them. Every later entry's
// numberField is its scriptName followed by 編號. 篆書 is not a script name, so findScript gives null
// and both kind checks are false.
TEST(ScriptTables, ScriptNamesAndTheirKinds)
{
    EXPECT_EQ(allScripts().size(), 5u);
    EXPECT_EQ(&regularScript(), &allScripts().front());
    EXPECT_EQ(findScript(u"篆書"_s), nullptr);
    EXPECT_TRUE(isSealScript(u"小篆"_s));
    EXPECT_TRUE(isSealScript(*findScript(u"小篆"_s)));
    EXPECT_FALSE(isSealScript(u"金文"_s));
    EXPECT_TRUE(isAncientScript(u"楚系文字"_s));
    EXPECT_FALSE(isAncientScript(u"楷書"_s));
    EXPECT_FALSE(isAncientScript(u"篆書"_s));
    for (const ScriptTables &script : allScripts().subspan(1))
        EXPECT_EQ(script.numberField, script.scriptName + u"編號"_s);
}

} // namespace
