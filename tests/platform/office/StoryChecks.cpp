/*
 * Shared story checks that run against any story a StoryOf factory hands back. One story of
 * "0123456789" takes the whole table of moves, since no move edits its text. Each edit case asks
 * for a fresh story, because every edit changes the text. A short CJK text split by "\n" checks
 * moves across paragraphs and the joining of two paragraphs. Expected spans are cut from the same
 * literal with QString mid/replace, so they do not depend on the host, and each expectation
 * carries its case name so a failing row is named.
 */
#include "StoryChecks.h"

#include "office/TextRange.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// A range of "0123456789" over [start, end), one move, and where it ends.
struct MoveCase {
    const char* name;
    int start, end;
    // Selects which call the case makes. SetRange passes the expected bounds as its arguments, so
    // that case only checks the range is applied as given.
    enum { Move, MoveEnd, SetRange, CollapseToStart, CollapseToEnd } kind;
    int count;
    int expectedStart, expectedEnd;
};

// Move collapses first and then steps by count: [2,4) with Move 3 collapses to 4 and lands on 7,
// while [5,7) with Move -2 collapses to 5 and lands on 3. MoveEnd -4 on [4,6) brings the end to 2,
// and the start is pulled back with it. Move 6 from 4 lands exactly on the end, 10.
const MoveCase moves[] = {
    {"moveForward", 2, 4, MoveCase::Move, 3, 7, 7},
    {"moveBack", 5, 7, MoveCase::Move, -2, 3, 3},
    {"moveEmpty", 4, 4, MoveCase::Move, 1, 5, 5},
    {"moveToTheEnd", 2, 4, MoveCase::Move, 6, 10, 10},
    {"moveEndForward", 2, 4, MoveCase::MoveEnd, 3, 2, 7},
    {"moveEndBack", 2, 6, MoveCase::MoveEnd, -3, 2, 3},
    {"moveEndBeforeTheStart", 4, 6, MoveCase::MoveEnd, -4, 2, 2},
    {"setRange", 0, 0, MoveCase::SetRange, 0, 3, 8},
    {"collapseToStart", 3, 6, MoveCase::CollapseToStart, 0, 3, 3},
    {"collapseToEnd", 3, 6, MoveCase::CollapseToEnd, 0, 6, 6},
};

// An edit of "0123456789" and where a range over [start, end) of the same
// story ends up.
struct EditCase {
    const char* name;
    int editStart, editEnd;
    const char16_t* replacement;
    int start, end;
    int expectedStart, expectedEnd;
};

// Traced cases: two characters inserted at 1 shift [3,5) to [5,7). An insertion at the range's
// start shifts the whole range, while one at its end does not extend it. For overlapStart, [1,4)
// becomes "x", so start 3 moves to 1+1=2 and end 6 moves to 6-3+1=4. deleteAround collapses the
// range to the edit's start, 2.
const EditCase edits[] = {
    {"insertBefore", 1, 1, u"ab", 3, 5, 5, 7},
    {"deleteBefore", 0, 2, u"", 3, 5, 1, 3},
    {"editAfter", 6, 8, u"x", 3, 5, 3, 5},
    {"replaceInside", 3, 5, u"xyz", 2, 6, 2, 7},
    {"insertAtStart", 3, 3, u"ab", 3, 5, 5, 7},
    {"insertAtEnd", 5, 5, u"ab", 3, 5, 3, 5},
    {"caretAtInsert", 4, 4, u"ab", 4, 4, 6, 6},
    {"overlapStart", 1, 4, u"x", 3, 6, 2, 4},
    {"deleteAround", 2, 7, u"", 3, 5, 2, 2},
};

} // namespace

void expectRangesMoveByCounts(const StoryOf& storyOf)
{
    const auto story = storyOf(u"0123456789"_s);
    for (const MoveCase& c : moves) {
        const auto range = story->Range(c.start, c.end);
        switch (c.kind) {
        case MoveCase::Move:
            range->Move(c.count);
            break;
        case MoveCase::MoveEnd:
            range->MoveEnd(c.count);
            break;
        case MoveCase::SetRange:
            range->SetRange(c.expectedStart, c.expectedEnd);
            break;
        case MoveCase::CollapseToStart:
            // false collapses to the start and true to the end.
            range->Collapse(false);
            break;
        case MoveCase::CollapseToEnd:
            range->Collapse(true);
            break;
        }
        EXPECT_EQ(range->Start(), c.expectedStart) << c.name;
        EXPECT_EQ(range->End(), c.expectedEnd) << c.name;
        EXPECT_EQ(range->Text(), u"0123456789"_s.mid(c.expectedStart, c.expectedEnd - c.expectedStart)) << c.name;
    }
}

void expectRangesFollowEdits(const StoryOf& storyOf)
{
    for (const EditCase& c : edits) {
        // A fresh story for each case, because every edit changes the text that the next case
        // would start from.
        const auto story = storyOf(u"0123456789"_s);
        const auto watched = story->Range(c.start, c.end);
        const auto edited = story->Range(c.editStart, c.editEnd);
        edited->SetText(QString::fromUtf16(c.replacement));
        // The expected text after the edit. For replaceInside it is "01xyz56789", so the watched
        // range [2,7) reads "1xyz5".
        const QString after = u"0123456789"_s.replace(c.editStart, c.editEnd - c.editStart, QString::fromUtf16(c.replacement));
        EXPECT_EQ(watched->Text(), after.mid(c.expectedStart, c.expectedEnd - c.expectedStart)) << c.name;
        EXPECT_EQ(edited->Text(), QString::fromUtf16(c.replacement)) << c.name;
        // The edited range keeps its start and now covers exactly the replacement text.
        EXPECT_EQ(edited->Start(), c.editStart) << c.name;
        EXPECT_EQ(watched->Start(), c.expectedStart) << c.name;
        EXPECT_EQ(watched->End(), c.expectedEnd) << c.name;
        // 10 minus the removed span plus the replacement's length; for deleteAround this is
        // 10-5+0=5.
        EXPECT_EQ(story->Length(), 10 - (c.editEnd - c.editStart) + int(std::char_traits<char16_t>::length(c.replacement)))
            << c.name;
    }
}

void expectParagraphs(const StoryOf& storyOf)
{
    const auto story = storyOf(u"甲乙\n丙丁\n戊"_s);
    EXPECT_EQ(story->Text(), u"甲乙\n丙丁\n戊"_s);
    // Each "\n" counts as one character, giving 7.
    EXPECT_EQ(story->Length(), 7);
    const auto range = story->Range(1, 1);
    // [1,1) extended by 4 becomes [1,5), which spans the first paragraph break.
    range->MoveEnd(4);
    EXPECT_EQ(range->Text(), u"乙\n丙丁"_s);
    // Collapses to the end, 5, and then steps one place, past the second "\n", to 6.
    range->Move(1);
    EXPECT_EQ(range->Start(), 6);
    range->MoveEnd(1);
    EXPECT_EQ(range->Text(), u"戊"_s);
    // The first "\n" is replaced by 己, which joins the first two paragraphs. The length stays at
    // 7, so the range at 6 keeps its place.
    story->Range(2, 3)->SetText(u"己"_s);
    EXPECT_EQ(story->Text(), u"甲乙己丙丁\n戊"_s);
    EXPECT_EQ(range->Start(), 6) << "a range after a joined paragraph follows the edit";
    EXPECT_EQ(range->Text(), u"戊"_s);
}
