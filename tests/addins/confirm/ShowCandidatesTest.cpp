/*
 * Each test fixes the user's answer with a scripted chooser in place of the dialog, then runs
 * ShowCandidates over made-up candidates and one formula. It then checks what was offered, what
 * came back and what the missing-character log holds. The log lives in a temporary folder.
 */
#include "MissingCharacterLog.h"
#include "ShowCandidates.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Answers for the user and records what it was shown.
class ScriptedChooser : public CandidateChooser {
public:
    explicit ScriptedChooser(CandidateChoice answer) : answer(answer) {}

    CandidateChoice choose(const QString &item, std::span<const Candidate> candidates) override
    {
        shownItem = item;
        // The offered candidates are copied so a test can count them after the call returns.
        shown.assign(candidates.begin(), candidates.end());
        return answer;
    }

    CandidateChoice answer;
    QString shownItem;
    std::vector<Candidate> shown;
};

class ShowCandidatesTest : public testing::Test {
protected:
    ShowCandidatesTest()
    {
        // Ten candidates, two more than the eight offered, each field tagged with its number.
        // Candidate 6 thus has "c6", kind 6 and "font6", so a returned candidate shows which slot
        // it came from.
        for (int i = 0; i < 10; ++i)
            candidates.push_back({u"c%1"_s.arg(i), short(i), u"body%1"_s.arg(i),
                                  u"g%1"_s.arg(i), u"font%1"_s.arg(i), QString::number(i)});
        log.startRun();
    }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before the log takes its path.
    MissingCharacterLog log{std::filesystem::path(dir.path().toStdU16String())};
    std::vector<Candidate> candidates;
    const QString formula = u"木"_s + QChar(0xF6A4) + u"目"_s;
};

TEST_F(ShowCandidatesTest, OffersAtMostEightAndReturnsTheChosenSlot)
{
    // Slot 6 lies among the eight offered, and every field of candidates[6] must come back.
    ScriptedChooser chooser({CandidateChoice::Kind::Candidate, 6});
    const std::optional<Candidate> chosen = ShowCandidates(chooser, formula, candidates, log);
    EXPECT_EQ(chooser.shownItem, formula);
    EXPECT_EQ(chooser.shown.size(), 8u);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->CandChar, u"c6"_s);
    EXPECT_EQ(chosen->CandKind, 6);
    EXPECT_EQ(chosen->CandBody, u"body6"_s);
    EXPECT_EQ(chosen->CandOverride, u"g6"_s);
    EXPECT_EQ(chosen->CandFont, u"font6"_s);
    EXPECT_EQ(chosen->CandFontSet, u"6"_s);
    EXPECT_FALSE(log.changed());
}

TEST_F(ShowCandidatesTest, NoneOfTheseLogsTheFormulaOnce)
{
    ScriptedChooser chooser({CandidateChoice::Kind::NoneOfThese, -1});
    EXPECT_FALSE(ShowCandidates(chooser, formula, candidates, log));
    EXPECT_TRUE(log.changed());
    EXPECT_EQ(log.count(), 1);
    EXPECT_TRUE(log.IsInMissingLog(formula));
}

TEST_F(ShowCandidatesTest, ClosedDialogWritesAndLogsNothing)
{
    ScriptedChooser chooser({CandidateChoice::Kind::Closed, -1});
    // Only one candidate is offered, and closing the dialog returns nothing.
    EXPECT_FALSE(ShowCandidates(chooser, formula, std::span(candidates).first(1), log));
    EXPECT_EQ(chooser.shown.size(), 1u);
    EXPECT_FALSE(log.changed());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(ShowCandidatesTest, SlotOutsideTheOfferWritesNothing)
{
    // Slot 3 is named while only slots 0 and 1 were offered, so no candidate comes back.
    ScriptedChooser chooser({CandidateChoice::Kind::Candidate, 3});
    EXPECT_FALSE(ShowCandidates(chooser, formula, std::span(candidates).first(2), log));
}

} // namespace
