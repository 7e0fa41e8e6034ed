/*
 * Builds the pair of callbacks that surround the candidate dialog: the first puts the normal
 * pointer, screen updating and the formula in view, and the second turns these back and reselects
 * what the user had selected.
 */
#include "CandidateStep.h"

#include "FormulaResolver.h"
#include "office/Application.h"
#include "office/TextRange.h"

DialogView candidateView(const CandidateStep &step, office::Application *host, FormulaPlace place)
{
    // Both flags fall to false for a null host, so neither callback touches `host` then.
    const bool pointer = host && step.normalPointer;
    const bool screen = host && step.screenShown;
    // The user's selection, from before the dialog to after it.
    auto kept = std::make_shared<std::shared_ptr<office::TextRange>>();
    return {[step, host, pointer, screen, place, kept] {
                if (pointer)
                    host->SetWaitCursor(false);
                if (screen)
                    host->SetScreenUpdating(true);
                // Read before `show`, which changes the selection.
                if (step.formula == FormulaShown::Selected)
                    *kept = place.selection();
                if (step.formula != FormulaShown::NotShown)
                    place.show();
            },
            [host, pointer, screen, kept] {
                if (screen)
                    host->SetScreenUpdating(false);
                if (pointer)
                    host->SetWaitCursor(true);
                if (*kept)
                    (*kept)->Select();
                kept->reset();
            }};
}
