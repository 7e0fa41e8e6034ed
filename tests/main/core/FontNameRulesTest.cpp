/*
 * Checks three font-name rules against a chosen style. Each case puts a style into
 * SharedState::fontName, passes a name through one rule and compares the result. The cases show
 * that a rule only swaps the leading kai or ming prefix of a name. Names with other prefixes, and
 * empty names, come back unchanged.
 */
#include "FontNameRules.h"

#include "GlyphFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Rule = QString (*)(const SharedState &, const QString &);

// One table row: rule is the label printed for the case, apply is the function under test, style
// becomes the state's fontName, name is the input and result the expected output.
struct RuleCase {
    const char *rule;
    Rule apply;
    QString style;
    QString name;
    QString result;
};

// GoogleTest calls this to describe a failing parameter, so a failure shows rule, style and name
// rather than the struct's raw bytes.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.rule << " under " << c.style.toStdString() << ": " << c.name.toStdString();
}

class FontNameRulesTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(FontNameRulesTest, FollowsTheChosenStyle)
{
    const RuleCase &c = GetParam();
    // Each case gets a fresh SharedState, so fontName is the only field that differs from its
    // default.
    SharedState state;
    state.fontName = c.style;
    EXPECT_EQ(c.apply(state, c.name), c.result);
}

const QString kai = u"標楷體"_s;
const QString ming = u"細明體"_s;

// For example, KaiToMingFontName under ming turns kai+kai into ming+kai, so only the leading
// prefix is swapped. Under an empty style it leaves kai as it is.
INSTANTIATE_TEST_SUITE_P(
    Rules, FontNameRulesTest,
    ::testing::Values(
        RuleCase{"MapStyleFontName", MapStyleFontName, ming, u"細明體"_s, u"標楷體"_s},
        RuleCase{"MapStyleFontName", MapStyleFontName, kai, u"細明體"_s, u"細明體"_s},
        RuleCase{"MapStyleFontName", MapStyleFontName, ming, u"細明體外字集一"_s, u"細明體外字集一"_s},
        RuleCase{"MapStyleFontName", MapStyleFontName, ming, u"標楷體"_s, u"標楷體"_s},
        RuleCase{"KaiToMingFontName", KaiToMingFontName, ming, u"標楷體外字集八"_s, u"細明體外字集八"_s},
        RuleCase{"KaiToMingFontName", KaiToMingFontName, kai, u"標楷體外字集八"_s, u"標楷體外字集八"_s},
        RuleCase{"KaiToMingFontName", KaiToMingFontName, ming, u"標楷體標楷體"_s, u"細明體標楷體"_s},
        RuleCase{"KaiToMingFontName", KaiToMingFontName, ming, u"北師大說文小篆"_s, u"北師大說文小篆"_s},
        RuleCase{"KaiToMingFontName", KaiToMingFontName, u""_s, u"標楷體"_s, u"標楷體"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, kai, u"細明體外字集二"_s, u"標楷體外字集二"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, ming, u"標楷體外字集二"_s, u"細明體外字集二"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, kai, u"標楷體"_s, u"標楷體"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, ming, u"細明體"_s, u"細明體"_s},
        // Any style other than 細明體 counts as 標楷體.
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, u"新細明體"_s, u"細明體"_s, u"標楷體"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, kai, u"細明體細明體"_s, u"標楷體細明體"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, ming, u"Qenli金文"_s, u"Qenli金文"_s},
        RuleCase{"AdaptFontNameToStyle", AdaptFontNameToStyle, kai, u""_s, u""_s}));

} // namespace
