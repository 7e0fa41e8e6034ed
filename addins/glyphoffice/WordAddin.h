#pragma once

#include "WordRangeConverter.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CandidateChooser;
class FontCvtBitmap;

namespace office {
class Application;
class Shape;
class Story;
class TextDocument;
} // namespace office

// What a Word conversion run takes from the machine; tests give their own.
struct WordEnvironment {
    // The main program's folder (the App Paths registration); nullopt when unknown.
    std::function<std::optional<std::filesystem::path>()> programFolder;
    // The Windows folder (missing-character log, glyph pictures); nullopt when unknown.
    std::function<std::optional<std::filesystem::path>()> windowsDir;
    // Asks the user to choose among candidates (the dialog, shown by our own process).
    std::function<CandidateChooser &()> chooser;
    // Draws glyph pictures.
    std::function<FontCvtBitmap &()> renderer;

    // The registration, the Windows folder, the candidate dialog and FreeType.
    static WordEnvironment standard();
};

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
    explicit WordAddin(WordEnvironment environment);

    void ConvertExpToGlyph(office::Application &application);
    void ConvertExpToImg(office::Application &application);
    void ConvertImgToExp(office::Application &application);

    WordConversion mode() const { return WordConvertMode; }

private:
    struct Run;

    bool refusedAsProtected(office::Application &application, const QString &text, const QString &title);
    void ConvertDocument(office::Application &application, office::TextDocument &SourceDocument);
    std::shared_ptr<office::TextDocument> makeCopy(office::Application &application,
                                                   office::TextDocument &SourceDocument);
    void convertStories(Run &run);
    void convertPair(Run &run, const std::shared_ptr<office::Story> &copy, const std::shared_ptr<office::Story> &source);
    void walkShapes(Run &run, const std::vector<std::shared_ptr<office::Shape>> &copy,
                    const std::vector<std::shared_ptr<office::Shape>> &source);
    QString title() const;

    WordEnvironment environment;
    WordConversion WordConvertMode = WordConversion::Characters;
};
