/*
 * Checks ForwardText, a text that takes replace() calls at positions in its current content and is
 * read through mid() and tail(), against a QString given the same replaces. After every write, the
 * size, the whole text, each three-character window and each tail must match the QString.
 */
#include "glyphoffice/ForwardText.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One replace call: start and length in the text as it stands after the earlier writes.
struct Write {
    int start;
    int length;
    QString value;
};

// name becomes the test's suffix; text is the starting text and writes are the replaces applied in
// order.
struct Script {
    const char *name;
    QString text;
    std::vector<Write> writes;
};

// Each script's writes, made on a ForwardText and on a plain string, leave
// the same text; every place of it reads the same, whole and from its tail.
class ForwardTextScripts : public testing::TestWithParam<Script> {};

void expectSameText(ForwardText &text, const QString &expected)
{
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.mid(0, text.size()), expected);
    // from runs up to the size inclusive, so reads at the very end are checked as well.
    for (int from = 0; from <= expected.size(); ++from) {
        EXPECT_EQ(text.mid(from, 3), expected.mid(from, 3)) << "from " << from;
        const auto tail = text.tail(from);
        // tail(from) gives a string whose index 0 stands at text position shift, so from - shift
        // indexes the same place.
        EXPECT_EQ(tail.string.mid(from - tail.shift), expected.mid(from)) << "tail from " << from;
    }
}

TEST_P(ForwardTextScripts, ReadLikeTheTextWrittenOver)
{
    const Script &script = GetParam();
    ForwardText text(script.text);
    QString expected = script.text;
    expectSameText(text, expected);
    for (const Write &write : script.writes) {
        text.replace(write.start, write.length, write.value);
        expected.replace(write.start, write.length, write.value);
        expectSameText(text, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ForwardTextScripts,
    testing::Values(Script{"Shrinking", u"ab木+木cd木+木ef"_s, {{2, 3, u"林"_s}, {5, 3, u"林"_s}}},
                    Script{"Growing", u"a#b#c"_s, {{1, 1, u"[#]"_s}, {5, 1, u"[#]"_s}}},
                    Script{"AtTheStartAndTheEnd", u"xyz"_s, {{0, 1, u"XX"_s}, {4, 0, u"!"_s}}},
                    Script{"WithinWhatWasWritten", u"ab123cd"_s, {{2, 3, u"PQR"_s}, {2, 1, u"p"_s}, {3, 1, u"q"_s}}},
                    Script{"BackBeforeTheLastWrite", u"abcdefgh"_s, {{5, 1, u"F"_s}, {1, 2, u"B"_s}, {6, 1, u"GG"_s}}},
                    Script{"SurrogatePairs", u"a\U00020000b\U00020001c"_s, {{1, 2, u"X"_s}, {3, 2, u"\U00020002"_s}}},
                    Script{"PastTheEnd", u"abc"_s, {{2, 5, u"Z"_s}}}),
    [](const testing::TestParamInfo<Script> &info) { return info.param.name; });

TEST(ForwardText, CutsLikeQStringOutsideTheText)
{
    ForwardText text(u"abcdef"_s);
    text.replace(1, 2, u"X"_s);
    const QString expected = u"aXdef"_s;
    // Negative starts, lengths past the end and negative lengths must give QString::mid's results
    // after a write.
    for (const auto &[from, length] : std::vector<std::pair<int, int>>{{-2, 4}, {3, 10}, {7, 2}, {2, -1}, {-1, -1}})
        EXPECT_EQ(text.mid(from, length), expected.mid(from, length)) << from << ", " << length;
}

} // namespace
