/*
 * Drives GapText through parameterised edit scripts. After each replace it compares the GapText
 * with a QString edited the same way, by size, by whole text and by every UTF-16 unit. The scripts
 * are named by Script::name for gtest.
 */
#include "GapText.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

using office::libreoffice::GapText;

namespace {

// Replaces the half-open interval [start, end) of UTF-16 units with string.
struct Edit {
    int start;
    int end;
    const char16_t *string;
};

struct Script {
    const char *name;
    const char16_t *text;
    std::vector<Edit> edits;
};

// Each script's edits, made on a GapText and on a plain string, leave the
// same text, read whole and character by character.
class GapTextScripts : public testing::TestWithParam<Script> {};

void expectSameText(const GapText &text, const QString &expected)
{
    // ASSERT rather than EXPECT, so the loop below never indexes past a wrongly sized text.
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.toString(), expected);
    for (int at = 0; at < expected.size(); ++at)
        EXPECT_EQ(text[at], expected[at]) << "at " << at;
}

TEST_P(GapTextScripts, ReadLikeTheEditedString)
{
    const Script &script = GetParam();
    GapText text{QString::fromUtf16(script.text)};
    QString expected = QString::fromUtf16(script.text);
    expectSameText(text, expected);
    for (const Edit &edit : script.edits) {
        const QString string = QString::fromUtf16(edit.string);
        text.replace(edit.start, edit.end, string);
        // QString::replace takes a length, so the end becomes end - start, e.g. {2, 5, "X"}
        // removes 3 units.
        expected.replace(edit.start, edit.end - edit.start, string);
        expectSameText(text, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, GapTextScripts,
    testing::Values(Script{"Forward", u"ab+++cd+++ef", {{2, 5, u"X"}, {5, 8, u"Y"}, {7, 7, u"end"}}},
                    Script{"Growing", u"a#b#c", {{1, 2, u"[#####]"}, {9, 10, u"[#####]"}, {0, 0, u">>"}}},
                    Script{"Backward", u"abcdefgh", {{6, 7, u"G"}, {1, 3, u"BBBB"}, {0, 1, u""}, {8, 9, u"I"}}},
                    Script{"WholeText", u"abc", {{0, 3, u"xyz!"}, {0, 4, u""}, {0, 0, u"new"}}},
                    Script{"SurrogatePairs", u"a\U00020000b\U00020001c", {{1, 3, u"X"}, {3, 5, u"\U00020002"}}},
                    Script{"FromEmpty", u"", {{0, 0, u"ab"}, {1, 1, u"-"}, {3, 3, u"."}}}),
    [](const testing::TestParamInfo<Script> &info) { return info.param.name; });

} // namespace
