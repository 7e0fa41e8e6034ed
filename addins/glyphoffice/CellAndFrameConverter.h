#pragma once

#include "FormulaResolver.h"
#include "FormulaExtent.h"
#include "PairedText.h"

#include <QString>

namespace office {
class Story;
}

// Converts the formulas of one cell (Excel) or one text frame or table cell
// (PowerPoint) of the converted copy, and writes each resolution back into
// the same text of the source, at the formula's own place.
//
// A bracketed formula is sought to the end of its paragraph; an opening
// bracket without its closing one leaves the rest of its paragraph as it is.
// There are no numbered forms and no pictures. The text is read once and the
// formulas found in memory; only the writes go to the host.
class CellAndFrameConverter {
public:
    // Which characters of a written value take the glyph's font: Excel sets it
    // on the first written character, PowerPoint on the whole value.
    enum class FontScope { FirstCharacter, WholeValue };

    CellAndFrameConverter(FormulaResolver &resolver, FontScope scope);

    // Converts every formula of the copy's text from its start on; `view`
    // shows the formula around the candidate dialog. Host failures end the
    // call and go to the caller.
    void ConvertRange(office::Story &CopyRange, office::Story &SourceRange, const DialogView &view = {});

    // Formulas left as they were because they could not be converted.
    const LeftFormulas &leftFormulas() const { return left; }
    // Whether a resolution was written back into a source text. (Impress
    // does not count changes made through its text calls as unsaved ones.)
    bool sourceChanged() const { return changed; }

private:
    // Writes the value over the formula in the copy; returns its length.
    int write(PairedText &part, int start, const QString &CurrentItem, const Resolution &chosen);

    FormulaResolver &resolver;
    FontScope scope;
    LeftFormulas left;
    bool changed = false;
};
