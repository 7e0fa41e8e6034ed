#include "ConversionEnvironment.h"

#include "DialogCandidateChooser.h"

// Apart from the rest of the environment: the dialog brings the window
// libraries, which the page commands without a display do without.
ConversionEnvironment ConversionEnvironment::standard()
{
    ConversionEnvironment environment = unattended();
    environment.chooser = []() -> CandidateChooser & {
        static DialogCandidateChooser chooser;
        return chooser;
    };
    return environment;
}
