#pragma once

#include "CandidateStep.h"
#include "ConversionEnvironment.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>

class FormulaResolver;
struct DialogView;
struct Resolution;

namespace office {
class Application;
class Page;
class Story;
class TextRange;
} // namespace office

// The FrontPage commands of the add-in, on the open page itself (no copy is
// made and the page is not saved; the user saves it):
// - ConvertExpToImg: every composition formula of the page, and every
//   private-use character that stands alone, becomes an image of its glyph
//   drawn into the next free picture file "~cpN.bmp" of the picture folder,
//   its formula kept in the image's alternative text after "●＝"; a glyph that
//   is a standard Big5 character becomes that character as plain text;
// - ConvertImgToExp: the images whose alternative text starts with "●=" or
//   "●＝" become the text after it.
// Failures are not trapped: a missing database (opened at the first formula:
// a page without one needs none), a picture folder that cannot
// be made, a formula the resolver cannot read or a page call that fails ends the
// command (OfficeError, dao::EngineError); what was converted stays. A
// picture that cannot be drawn leaves its text as it is, and so does a
// formula in text that the page cannot replace (office::UnmappedText): it is
// passed over and named in passedOver.
class FrontPageAddin {
public:
    // `step`: the candidate step of the host's driver row.
    FrontPageAddin(ConversionEnvironment environment, CandidateStep step);

    // The commands on the host's active page, with the wait pointer.
    void ConvertExpToImg(office::Application &application);
    void ConvertImgToExp(office::Application &application);
    // The commands on a page.
    void ConvertExpToImg(office::Page &page);
    static void ConvertImgToExp(office::Page &page);

    // The pictures made, and the file number of the last; both only grow
    // while the add-in stays loaded.
    short FpPictureCount = 0;
    int FpPictureNumber = 0;
    // The formulas and lone characters passed over since the add-in was
    // loaded because the page cannot replace their text.
    QStringList passedOver;

private:
    struct Run;

    void ConvertRange(Run &run);
    // The walk from a formula's first symbol at `x`; returns where it goes on.
    int formulaAt(Run &run, int x);
    void convertFormula(Run &run, int start, int end, const QString &CurrentItem, std::int16_t kind,
                        const QString &body);
    // The candidate step around the dialog: the formula selected in the page
    // while the dialog asks.
    DialogView ReadCandidates(Run &run, int start, int end) const;
    void write(Run &run, int start, int end, const QString &CurrentItem, const Resolution &chosen);
    // Runs `write` for `text`; text the page cannot replace stays as it is
    // and goes to passedOver.
    void passingOverUnmapped(const QString &text, const std::function<void()> &write);
    // Replaces [start, end) of the page text as first read by a picture of
    // `character` in the text's format (`font` when not empty); false when
    // it cannot be drawn.
    bool writePicture(Run &run, int start, int end, const QString &character, const QString &font,
                      const QString &altText);

    ConversionEnvironment environment;
    CandidateStep step;
};
