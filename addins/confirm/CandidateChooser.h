#pragma once

#include "Candidate.h"

#include <QString>

#include <functional>
#include <span>

// What the user did with the candidates of one formula.
struct CandidateChoice {
    enum class Kind {
        Candidate,   // chose the candidate of `slot`
        NoneOfThese, // "以上皆非"
        Closed,      // closed the dialog without a choice
    };
    Kind kind = Kind::Closed;
    int slot = -1;
};

// Shows a formula and its candidates (at most eight) and returns the choice;
// the conversion asks through this, so that tests can answer for the user.
class CandidateChooser {
public:
    static constexpr int maxCandidates = 8;

    virtual ~CandidateChooser() = default;
    virtual CandidateChoice choose(const QString &item, std::span<const Candidate> candidates) = 0;

    // Pays ahead, while nothing waits, what the first question would pay once
    // per process (a dialog's fonts and style); shows nothing.
    virtual void prepare() {}

    // While it asks, a chooser that can be left (a dialog) is closed without
    // a choice once `condition` holds; an empty condition never holds.
    void closeWhen(std::function<bool()> condition) { closeCondition = std::move(condition); }
    // While it asks, a chooser in front of another program's windows (a
    // dialog) goes behind them as long as `condition` holds: that program
    // asks something of its own. An empty condition never holds.
    void stepBackWhen(std::function<bool()> condition) { stepBackCondition = std::move(condition); }

protected:
    std::function<bool()> closeCondition;
    std::function<bool()> stepBackCondition;
};
