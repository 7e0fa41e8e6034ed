#pragma once

#include "CandidateStep.h"
#include "ConversionEnvironment.h"

#include <QString>

#include <array>
#include <memory>

namespace office {
class Application;
class Cell;
class Workbook;
} // namespace office

class ConversionRun;
struct DialogView;
class CellAndFrameConverter;

// The Excel command of the add-in's first Tools item: the formulas in the
// cells of the active workbook become extension-font characters in a
// converted copy "name☆.xls" beside it (the extension follows the source's
// format: "name☆.xlsx" for an Open XML workbook), opened in a window of its
// own with every sheet protected against the user; each resolution is
// written back into the same cell of the source, at the formula's place.
// A protected active sheet is refused with a message.
class ExcelAddin {
public:
    // The symbols sought in the cells, in the order of the search.
    static const std::array<QChar, 12> CompositionSymbolList;

    // `step`: the candidate step of the host's driver row.
    ExcelAddin(ConversionEnvironment environment, CandidateStep step);

    void ConvertExpToGlyph(office::Application &application);

private:
    bool refusedAsProtected(office::Application &application);
    void convertSheets(ConversionRun &conversion, office::Workbook &source, office::Workbook &copy,
                       CellAndFrameConverter &converter);
    // The candidate step around the dialog: the formula's cell made active
    // and shown while the dialog asks.
    DialogView ReadCandidates(office::Application &application, office::Cell &cell) const;

    ConversionEnvironment environment;
    CandidateStep step;
};
