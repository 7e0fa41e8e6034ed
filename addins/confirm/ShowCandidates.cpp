/*
 * Cuts the candidates to the chooser's limit, asks the chooser, and maps its answer: a slot
 * becomes that candidate, 以上皆非 becomes a log entry, and a closed dialog becomes nothing.
 */
#include "ShowCandidates.h"

#include "MissingCharacterLog.h"

std::optional<Candidate> ShowCandidates(CandidateChooser &chooser, const QString &CurrentItem,
                                        std::span<const Candidate> candidates,
                                        MissingCharacterLog &log)
{
    // With twelve candidates only slots 0 to 7 are offered; with three, all three are.
    const std::span<const Candidate> shown =
        candidates.first(std::min<size_t>(candidates.size(), CandidateChooser::maxCandidates));
    const CandidateChoice choice = chooser.choose(CurrentItem, shown);
    switch (choice.kind) {
    case CandidateChoice::Kind::Candidate:
        // A slot outside the offered span gives nullopt instead of indexing past its end.
        if (choice.slot >= 0 && size_t(choice.slot) < shown.size())
            return shown[size_t(choice.slot)];
        return std::nullopt;
    case CandidateChoice::Kind::NoneOfThese:
        log.add(CurrentItem);
        return std::nullopt;
    case CandidateChoice::Kind::Closed:
        break;
    }
    return std::nullopt;
}
