#pragma once

#include <functional>
#include <memory>

namespace office {
class Application;
class TextRange;
} // namespace office

struct DialogView;

// How a formula is shown while the candidate dialog asks about it. No value
// is zero, so a driver row that leaves it out is told apart.
enum class FormulaShown {
    NotShown = 1,
    Selected,  // selected; the user's selection is put back after
    Activated, // its cell made the active one, which it stays
};

// What a host does around the candidate dialog (the candidate step): while
// the dialog asks, the normal pointer in place of the wait pointer, the
// screen updating, the formula shown; after it, all as it was.
struct CandidateStep {
    bool normalPointer;
    bool screenShown;
    FormulaShown formula;
};

// Where a formula stands for the candidate step: `show` selects or activates
// it, `selection` reads the user's selection (to put it back).
struct FormulaPlace {
    std::function<void()> show;
    std::function<std::shared_ptr<office::TextRange>()> selection;
};

// The candidate step around the dialog for the formula at `place`; `host`
// holds the pointer and the screen (null for a page worked on alone, whose
// step changes neither).
DialogView candidateView(const CandidateStep &step, office::Application *host, FormulaPlace place);
