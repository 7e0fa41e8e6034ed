#pragma once

#include "CandidateStep.h"
#include "ConversionEnvironment.h"

namespace office {
class Application;
class Presentation;
} // namespace office

class ConversionRun;
class CellAndFrameConverter;
struct DialogView;

// The PowerPoint command of the add-in's first Tools item: the formulas in
// the text frames and table cells of every slide of the active presentation
// become extension-font characters in a converted copy "name☆.ppt" beside it
// (the extension follows the format the copy is written in), opened in a
// window of its own; each resolution is written back into the same text of
// the source, at the formula's place. The copy's window then shows the view
// and the slide the user's window showed.
class PowerPointAddin {
public:
    // `step`: the candidate step of the host's driver row.
    PowerPointAddin(ConversionEnvironment environment, CandidateStep step);

    void ConvertExpToGlyph(office::Application &application);

private:
    // Converts the copy, puts its view where the source's was, saves both
    // and ends the run.
    void finishCopy(ConversionRun &conversion, office::Presentation &source, office::Presentation &copy,
                    int viewType, int slide);
    // The candidate step around the dialog (the normal pointer while it asks).
    DialogView ReadCandidates(office::Application &application) const;
    void convertSlides(const ConversionRun &conversion, office::Presentation &source, office::Presentation &copy,
                       CellAndFrameConverter &converter, const DialogView &view);

    ConversionEnvironment environment;
    CandidateStep step;
};
