#pragma once

#include "CandidateStep.h"
#include "FormulaResolver.h"
#include "FormulaExtent.h"
#include "PairedText.h"
#include "office/CharFormat.h"

#include <QString>

namespace office {
class Application;
class Story;
class TextDocument;
} // namespace office

class GlyphPictureWriter;

// What the Word formula commands turn formulas into.
enum class WordConversion { Characters = 1, Pictures = 2 };

// Converts the formulas of one text part of the converted copy, and writes
// each resolution back into the same text part of the source document, at the
// formula's own place.
//
// Each story's text is read once and the formulas are found in memory (over a
// bridge to an office every call counts); only the writes go to the host. The
// copy and the source start with the same text, so a running offset between
// them gives each formula's place in the source.
class WordRangeConverter {
public:
    WordRangeConverter(office::Application &application, office::TextDocument &CopyDocument,
                       WordConversion mode, FormulaResolver &resolver, GlyphPictureWriter &pictures, CandidateStep step);

    // Converts every formula of the copy's story from its start on. Host
    // failures end the call and go to the caller.
    void ConvertRange(office::Story &CopyRange, office::Story &SourceRange);

    // Formulas left as they were because they could not be converted.
    const LeftFormulas &leftFormulas() const { return left; }

private:
    // Handles the formula or character found; returns where the search goes on.
    int convert(PairedText &part, const formulaExtent::Found &found);
    Resolution resolveFormula(PairedText &part, const formulaExtent::Found &found, const QString &CurrentItem);
    // The candidate step around the dialog: the copy's window shows the
    // formula selected while the dialog asks.
    DialogView ReadCandidates(PairedText &part, const formulaExtent::Found &found);
    // Writes the value over the formula in the copy; returns the length it
    // takes there.
    int write(PairedText &part, int start, const QString &CurrentItem, const Resolution &chosen);
    // Replaces the written value by its pictures; returns their count, or the
    // value's length when it stays text.
    // Replaces the characters by their pictures, drawn in `pictureFont` at the
    // size and in the colour of `kept`, the format of the formula's place,
    // which each picture keeps.
    int writePictures(PairedText &part, int start, int length, const office::CharFormat &kept, const QString &altText,
                      const QString &pictureFont);

    office::Application &application;
    office::TextDocument &CopyDocument;
    WordConversion mode;
    FormulaResolver &resolver;
    GlyphPictureWriter &pictures;
    CandidateStep step;
    LeftFormulas left;
};
