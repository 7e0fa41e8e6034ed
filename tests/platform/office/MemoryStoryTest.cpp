/*
 * Tests the in-memory story, the text model behind every text range. It checks that ranges follow
 * edits made elsewhere, move by relative counts and clamp to the story's bounds. It also checks
 * formatting kept per character, hidden text, inline pictures that take one position, and baseline
 * centring applied to whole paragraphs. Each test builds its story with StoryBuilder and reads it
 * back through ranges or through the story's own per-position queries.
 */
#include "office/OfficeError.h"
#include "office/TextRange.h"
#include "office/memory/MemoryInlinePicture.h"
#include "office/memory/StoryBuilder.h"

#include <gtest/gtest.h>

using namespace office;
using namespace office::memory;

namespace {

// An edit of "0123456789" and where a watching range [start, end) ends up.
struct RangeCase {
    const char* name;
    // The edit replaces [editStart, editEnd) with replacement. The fields start and end give the
    // watched range before the edit, and the expected fields give it after.
    int editStart, editEnd;
    const char* replacement;
    int start, end;
    int expectedStart, expectedEnd;
};

class RangeFollowsEdit : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeFollowsEdit, MovesWithTheText)
{
    const RangeCase& c = GetParam();
    auto story = StoryBuilder(QStringLiteral("0123456789")).build();
    auto watched = story->Range(c.start, c.end);
    const QString before = watched->Text();
    story->Range(c.editStart, c.editEnd)->SetText(QString::fromUtf8(c.replacement));
    EXPECT_EQ(watched->Start(), c.expectedStart);
    EXPECT_EQ(watched->End(), c.expectedEnd);
    // An edit that lies wholly outside the watched range must leave it covering the same
    // characters. An edit that touches the range changes its text, so for those only the positions
    // are checked.
    if (c.editEnd <= c.start || c.editStart >= c.end) {
        EXPECT_EQ(watched->Text(), before) << "text outside the edit stays covered";
    }
}

// An insert at the range's start pushes the range along (3,5 becomes 5,7), while one at its end
// leaves it in place. A replacement inside grows the end by the change in length (2 characters
// become 3, so 6 becomes 7). In overlapStart, the start falls inside the edit and moves to the end
// of the new text (1 + 1 = 2), and the end shifts by 1 - 3, so 6 becomes 4.
INSTANTIATE_TEST_SUITE_P(Edits, RangeFollowsEdit,
                         testing::Values(RangeCase{"insertBefore", 1, 1, "ab", 3, 5, 5, 7},
                                         RangeCase{"deleteBefore", 0, 2, "", 3, 5, 1, 3},
                                         RangeCase{"editAfter", 6, 8, "x", 3, 5, 3, 5},
                                         RangeCase{"insertAtStart", 3, 3, "ab", 3, 5, 5, 7},
                                         RangeCase{"insertAtEnd", 5, 5, "ab", 3, 5, 3, 5},
                                         RangeCase{"replaceInside", 3, 5, "xyz", 2, 6, 2, 7},
                                         RangeCase{"overlapStart", 1, 4, "x", 3, 6, 2, 4},
                                         RangeCase{"caretAtInsert", 4, 4, "ab", 4, 4, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryStory, RangesMoveRelatively)
{
    auto story = StoryBuilder(QString::fromUtf16(u"甲乙丙丁戊")).build();
    auto range = story->Range(1, 2);
    // Move with a positive count collapses to the end and steps on, so [1, 2) becomes a caret at
    // 3. A negative count collapses to the start instead, so [3, 5) moved by -2 becomes a caret at
    // 1.
    range->Move(1);
    EXPECT_EQ(range->Start(), 3);
    EXPECT_EQ(range->End(), 3);
    range->MoveEnd(2);
    EXPECT_EQ(range->Text(), QString::fromUtf16(u"丁戊"));
    range->Move(-2);
    EXPECT_EQ(range->Start(), 1);
    EXPECT_EQ(range->End(), 1);
    range->MoveEnd(1);
    EXPECT_EQ(range->Text(), QString::fromUtf16(u"乙"));
    // MoveEnd(-1) brings the end of [1, 2) back to its start, leaving an empty range.
    range->MoveEnd(-1);
    EXPECT_EQ(range->Length(), 0);
}

TEST(MemoryStory, SetTextCoversTheNewTextInTheFirstReplacedFormat)
{
    CharFormat kai{QStringLiteral("標楷體")};
    CharFormat ming{QStringLiteral("細明體")};
    auto story = StoryBuilder(QStringLiteral("ab"), ming).run(QStringLiteral("cd"), kai).build();
    auto range = story->Range(2, 4);
    // The new text "XYZ" takes the format of the first replaced character, the second run's font,
    // and the range grows to cover all three characters.
    range->SetText(QStringLiteral("XYZ"));
    EXPECT_EQ(story->Text(), QStringLiteral("abXYZ"));
    EXPECT_EQ(range->Text(), QStringLiteral("XYZ"));
    EXPECT_EQ(range->FontName(), kai.fontName);
    auto caret = story->Range(2, 2);
    EXPECT_EQ(caret->FontName(), ming.fontName) << "an empty range reads the character before it";
}

TEST(MemoryStory, FontNameChangesOnlyTheRange)
{
    auto story = StoryBuilder(QStringLiteral("abc"), CharFormat{QStringLiteral("A"), 14}).build();
    // Only position 1 gets the new font name; the neighbouring characters keep "A".
    story->Range(1, 2)->SetFontName(QStringLiteral("B"));
    EXPECT_EQ(story->formatAt(0).fontName, QStringLiteral("A"));
    EXPECT_EQ(story->formatAt(1).fontName, QStringLiteral("B"));
    EXPECT_EQ(story->formatAt(1).size, 14) << "the other attributes stay";
    EXPECT_EQ(story->formatAt(2).fontName, QStringLiteral("A"));
}

TEST(MemoryStory, HiddenTextIsPartOfTheText)
{
    // Hidden text counts in Text; it is marked per character through formatAt(i).hidden.
    auto story = StoryBuilder(QStringLiteral("a")).hidden(QStringLiteral("b")).run(QStringLiteral("c")).build();
    EXPECT_EQ(story->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(story->formatAt(1).hidden);
    EXPECT_FALSE(story->formatAt(2).hidden);
}

TEST(MemoryStory, PictureTakesOnePositionAndDeletesWithItsCharacter)
{
    auto story = StoryBuilder(QStringLiteral("a"))
                     .picture(QStringLiteral("p.bmp"), QStringLiteral("●＝木"))
                     .run(QStringLiteral("b"))
                     .build();
    // The picture occupies one U+FFFC character. Deleting the picture removes that character, and
    // asking for its range afterwards throws.
    EXPECT_EQ(story->Text(), QString::fromUtf16(u"a\uFFFCb"));
    auto pictures = story->pictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->AlternativeText(), QStringLiteral("●＝木"));
    EXPECT_EQ(pictures[0]->Range()->Start(), 1);
    pictures[0]->Delete();
    EXPECT_EQ(story->Text(), QStringLiteral("ab"));
    EXPECT_THROW(pictures[0]->Range(), OfficeError);
}

TEST(MemoryStory, BaselineCentringTakesWholeParagraphs)
{
    auto story = StoryBuilder(QStringLiteral("ab\rcd\ref")).build();
    // A caret at 4 lies in the paragraph "cd\r", which spans positions 3 to 5. That whole
    // paragraph is centred, while positions 1 and 6 in the neighbouring paragraphs stay uncentred.
    story->Range(4, 4)->SetBaselineCentred();
    EXPECT_FALSE(story->baselineCentred(1));
    EXPECT_TRUE(story->baselineCentred(3));
    EXPECT_TRUE(story->baselineCentred(4));
    EXPECT_FALSE(story->baselineCentred(6));
}

TEST(MemoryStory, RangesClampToTheStory)
{
    auto story = StoryBuilder(QStringLiteral("abc")).build();
    // Bounds outside the story clamp to 0 and to the story's length. SetRange with the start after
    // the end collapses to a caret at the start.
    auto range = story->Range(-4, 40);
    EXPECT_EQ(range->Start(), 0);
    EXPECT_EQ(range->End(), 3);
    range->SetRange(2, 1);
    EXPECT_EQ(range->Start(), 2);
    EXPECT_EQ(range->End(), 2);
}

} // namespace
