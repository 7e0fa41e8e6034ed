#include "DialogCandidateChooser.h"

#include "frmConfirm.h"

CandidateChoice DialogCandidateChooser::choose(const QString &item,
                                               std::span<const Candidate> candidates)
{
    if (candidates.empty())
        return {};
    frmConfirm dialog(parent);
    dialog.setCandidates(item, candidates);
    dialog.exec();
    switch (dialog.ChoiceState()) {
    case frmConfirm::stateCandidate:
        return {CandidateChoice::Kind::Candidate, dialog.chosenSlot()};
    case frmConfirm::stateNone:
        return {CandidateChoice::Kind::NoneOfThese, -1};
    default:
        return {};
    }
}
