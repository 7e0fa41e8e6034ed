/*
 * Checks GapText against a QString edited in step, which serves as the reference. One suite makes
 * scripted replace calls anywhere in the text and compares size, whole text and each character.
 * The other makes writes that move from the start towards the end, then compares mid cuts and tail
 * reads at every position. A last test checks that mid matches QString::mid for positions and
 * lengths outside the text.
 */
#include "office/GapText.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using office::GapText;

namespace {

// A replace on [start, end) with `string`, where end is exclusive.
struct Edit {
    int start;
    int end;
    const char16_t *string;
};

// A named starting text and the edits made on it in order.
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
    // Asserting the size first keeps the index loop inside both texts.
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
        // GapText::replace takes an end, while QString::replace takes a length. So for
        // "ab+++cd+++ef", {2, 5, "X"} becomes replace(2, 3, "X"), which gives "abXcd+++ef". The
        // script then gives "abXcdYef" and "abXcdYeendf".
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

// A write of `value` over `length` characters from `start`.
struct Write {
    int start;
    int length;
    QString value;
};

struct WriteScript {
    const char *name;
    QString text;
    std::vector<Write> writes;
};

// Each script's writes, made from the text's start towards its end (as a
// converter writes through a story) on a GapText and on a plain string,
// leave the same text; every place of it reads the same, cut out and from
// its tail.
class GapTextWrites : public testing::TestWithParam<WriteScript> {};

void expectSameCuts(GapText &text, const QString &expected)
{
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.mid(0, text.size()), expected);
    // The loop runs up to and including size(), so that cuts from the very end, which are empty,
    // are checked too.
    for (int from = 0; from <= expected.size(); ++from) {
        EXPECT_EQ(text.mid(from, 3), expected.mid(from, 3)) << "from " << from;
        // tail's string starts at text position `shift`, so character `from` sits at index from -
        // shift in it. With shift 2 and from 5, the checked part starts at index 3.
        const auto tail = text.tail(from);
        EXPECT_EQ(tail.string.mid(from - tail.shift), expected.mid(from)) << "tail from " << from;
    }
}

TEST_P(GapTextWrites, ReadLikeTheTextWrittenOver)
{
    const WriteScript &script = GetParam();
    GapText text(script.text);
    QString expected = script.text;
    expectSameCuts(text, expected);
    for (const Write &write : script.writes) {
        // The end is start + length, so {5, 3} replaces [5, 8).
        text.replace(write.start, write.start + write.length, write.value);
        expected.replace(write.start, write.length, write.value);
        expectSameCuts(text, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, GapTextWrites,
    testing::Values(WriteScript{"Shrinking", u"ab木+木cd木+木ef"_s, {{2, 3, u"林"_s}, {5, 3, u"林"_s}}},
                    WriteScript{"Growing", u"a#b#c"_s, {{1, 1, u"[#]"_s}, {5, 1, u"[#]"_s}}},
                    WriteScript{"AtTheStartAndTheEnd", u"xyz"_s, {{0, 1, u"XX"_s}, {4, 0, u"!"_s}}},
                    WriteScript{"WithinWhatWasWritten", u"ab123cd"_s, {{2, 3, u"PQR"_s}, {2, 1, u"p"_s}, {3, 1, u"q"_s}}},
                    WriteScript{"BackBeforeTheLastWrite", u"abcdefgh"_s, {{5, 1, u"F"_s}, {1, 2, u"B"_s}, {6, 1, u"GG"_s}}},
                    WriteScript{"SurrogatePairs", u"a\U00020000b\U00020001c"_s, {{1, 2, u"X"_s}, {3, 2, u"\U00020002"_s}}},
                    WriteScript{"PastTheEnd", u"abc"_s, {{2, 5, u"Z"_s}}}),
    [](const testing::TestParamInfo<WriteScript> &info) { return info.param.name; });

TEST(GapText, CutsLikeQStringOutsideTheText)
{
    GapText text(u"abcdef"_s);
    // Replacing [1, 3) first gives "aXdef", so the cuts read an edited text rather than the one it
    // was built from.
    text.replace(1, 3, u"X"_s);
    const QString expected = u"aXdef"_s;
    // Negative positions, negative lengths and lengths past the end are each compared with
    // whatever QString::mid returns.
    for (const auto &[from, length] : std::vector<std::pair<int, int>>{{-2, 4}, {3, 10}, {7, 2}, {2, -1}, {-1, -1}})
        EXPECT_EQ(text.mid(from, length), expected.mid(from, length)) << from << ", " << length;
}

} // namespace
