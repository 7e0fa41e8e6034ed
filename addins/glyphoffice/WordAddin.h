#pragma once

#include "ConversionEnvironment.h"
#include "WordRangeConverter.h"

#include <QString>

class ConversionRun;

namespace office {
class Application;
class TextDocument;
} // namespace office

// A Word conversion run takes the common conversion environment.
using WordEnvironment = ConversionEnvironment;

// The Word commands of the add-in's Tools items:
// - ConvertExpToGlyph, ConvertExpToImg: the formulas of the active document
//   become extension-font characters (or glyph pictures) in a converted copy
//   "name☆.docx" ("name★.docx") beside it, opened in a window of its own and
//   protected so that only comments can be added; each resolution is written
//   back into the source document at the formula's place;
// - ConvertImgToExp: the marked glyph pictures of the active document's main
//   text become their formulas again, in place.
// A protected document is refused with a message.
class WordAddin {
public:
    // `step`: the candidate step of the host's driver row.
    WordAddin(WordEnvironment environment, CandidateStep step);

    void ConvertExpToGlyph(office::Application &application);
    void ConvertExpToImg(office::Application &application);
    void ConvertImgToExp(office::Application &application);

private:
    struct Run;

    bool refusedAsProtected(office::Application &application, const QString &text, const QString &title);
    void ConvertDocument(office::Application &application, office::TextDocument &SourceDocument);
    // Converts the copy's every text part and ends the run.
    void convertCopy(ConversionRun &conversion, office::TextDocument &SourceDocument, office::TextDocument &copy,
                     int viewType);
    // Every text part of the copy, in the walk of a Word document.
    void convertStories(Run &run);
    QString title() const;

    WordEnvironment environment;
    CandidateStep step;
    WordConversion WordConvertMode = WordConversion::Characters;
};
