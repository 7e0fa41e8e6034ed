/*
 * Converts the formulas of a FrontPage page into glyph pictures and back. ConvertExpToImg reads
 * the body text once and walks that copy: ConvertRange finds where a formula starts, formulaAt
 * finds its extent and kind, convertFormula asks the resolver, and write puts the result into the
 * page as plain text or, through writePicture, as an image. ConvertImgToExp puts back as text the
 * formula kept in each marked image's alternative text.
 */
#include "FrontPageAddin.h"

#include "AppPaths.h"
#include "CompositionSymbols.h"
#include "FormulaResolver.h"
#include "FontCvtBitmap.h"
#include "FormulaExtent.h"
#include "GlyphPictureFolder.h"
#include "MissingCharacterLog.h"
#include "PictureMarker.h"
#include "office/Application.h"
#include "office/OfficeError.h"
#include "office/Page.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using namespace compositionSymbols;

namespace {

// Restores the pointer however the command ends.
class WaitPointer {
public:
    // The cursor is cleared in the destructor, so it is restored even when the command ends in an
    // exception.
    explicit WaitPointer(office::Application &application) : application(application) { application.SetWaitCursor(true); }
    ~WaitPointer() { application.SetWaitCursor(false); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;

private:
    office::Application &application;
};

} // namespace

// One conversion of a page. Positions are those of the text as read at the
// start; `delta` takes them to the page's text as written so far (every
// write lies before the walk).
struct FrontPageAddin::Run {
    office::Page &page;
    office::Story &body;
    std::function<FormulaResolver &()> resolver; // the database is opened at the first formula
    std::filesystem::path GlyphTempFolder;
    QString text;
    int delta = 0;
    // This is in positions of the text as read; formulaAt uses it so that a join operator never
    // takes back a component already replaced.
    int writtenEnd = 0; // the end of the last text replaced
};

FrontPageAddin::FrontPageAddin(ConversionEnvironment environment, CandidateStep step)
    : environment(std::move(environment))
    , step(step)
{
}

void FrontPageAddin::ConvertExpToImg(office::Application &application)
{
    const auto page = application.Active<office::Page>();
    if (!page)
        return;
    WaitPointer wait(application);
    ConvertExpToImg(*page);
}

void FrontPageAddin::ConvertImgToExp(office::Application &application)
{
    if (const auto page = application.Active<office::Page>())
        ConvertImgToExp(*page);
}

void FrontPageAddin::ConvertExpToImg(office::Page &page)
{
    const std::optional<std::filesystem::path> programFolder = environment.programFolder();
    if (!programFolder)
        throw office::OfficeError(registry::notRegisteredText);
    const std::optional<std::filesystem::path> windowsDir = environment.windowsDir();
    if (!windowsDir)
        throw office::OfficeError(u"the Windows folder is not known"_s);
    MissingCharacterLog log(*windowsDir);
    log.startRun();
    // The log is saved in a destructor so that formulas logged before a failure are kept too, and
    // only when the run changed the log.
    struct SaveLog {
        MissingCharacterLog &log;
        ~SaveLog()
        {
            if (log.changed())
                log.SaveMissingLog();
        }
    } saveLog{log};
    std::optional<FormulaResolver> resolver;
    // The resolver is emplaced at the first call and returned afterwards, so every formula of the
    // run shares one resolver and its settled cache.
    const auto openedResolver = [&]() -> FormulaResolver & {
        return resolver ? *resolver : resolver.emplace(*programFolder, log, environment.chooser());
    };
    const auto folder = glyphPictureFolder::GlyphTempFolder(*windowsDir);
    if (!folder)
        throw office::OfficeError(u"the picture folder cannot be made"_s);

    const auto body = page.Body();
    // The text is read once; the walk keeps these positions, and delta maps them onto the page as
    // the page changes.
    Run run{page, *body, openedResolver, *folder, body->Text()};
    ConvertRange(run);
}

void FrontPageAddin::ConvertRange(Run &run)
{
    const QString &text = run.text;
    for (int i = 0; i < text.size();) {
        const QChar c = text[i];
        // Only private-use characters can start a formula or stand alone; all other text is
        // stepped over.
        if (!isPrivateUseCode(c)) {
            ++i;
        } else if (isCompositionSymbol(c)) {
            i = formulaAt(run, i);
        } else if (i + 1 < text.size() && isJoinOperator(text[i + 1])) {
            i = formulaAt(run, i + 1);
        } else {
            // A private-use character that stands alone: a picture of itself.
            passingOverUnmapped(QString(c), [&] { writePicture(run, i, i + 1, QString(c), QString(), QString(c)); });
            ++i;
        }
    }
}

int FrontPageAddin::formulaAt(Run &run, int x)
{
    const QString &text = run.text;
    if (text[x] == QChar(openingBracket)) {
        // The closing bracket may stand anywhere later on the page; without
        // one the bracket is passed over.
        const int closing = int(text.indexOf(QChar(closingBracket), x + 1));
        if (closing < 0)
            return x + 1;
        const QString CurrentItem = text.mid(x, closing + 1 - x);
        const QString body = CurrentItem.mid(1, CurrentItem.size() - 2);
        // An empty bracket pair converts nothing but is still passed over as a whole.
        if (!body.isEmpty())
            convertFormula(run, x, closing + 1, CurrentItem, 4, body);
        return closing + 1;
    }

    // A join operator takes the component before it (never one already
    // replaced); a character beyond the BMP is one component.
    const int before = formulaExtent::characterStart(text, x);
    // Example: with x = 6 a join operator whose component starts at 5, start is 5; if the last
    // replacement ended after 5, the formula starts at 6 instead.
    const int start = isJoinOperator(text[x]) && before >= run.writtenEnd ? before : x;
    int previous = x;
    int end = x + 1;
    // The walk goes on while the next character is a join operator or the last character taken
    // asks for the next one; end moves one whole character at a time.
    while (end < text.size() && (isJoinOperator(text[end]) || takesNextCharacter(text[previous]))) {
        previous = end;
        end = formulaExtent::characterEnd(text, end);
    }
    const QString CurrentItem = text.mid(start, end - start);
    const formulaExtent::Key key = formulaExtent::keyOfFormula(CurrentItem);
    // A key with no body leaves the text as it is, but the walk still goes past it.
    if (!key.body.isEmpty())
        convertFormula(run, start, end, CurrentItem, key.kind, key.body);
    // The character that ended the formula is passed over.
    return end < text.size() ? formulaExtent::characterEnd(text, end) : end;
}

void FrontPageAddin::convertFormula(Run &run, int start, int end, const QString &CurrentItem, std::int16_t kind,
                                    const QString &body)
{
    // The dialog view selects this formula in the page while candidates are offered.
    const Resolution chosen = run.resolver().resolve(CurrentItem, kind, body, ReadCandidates(run, start, end));
    if (chosen.writes())
        passingOverUnmapped(CurrentItem, [&] { write(run, start, end, CurrentItem, chosen); });
}

void FrontPageAddin::passingOverUnmapped(const QString &text, const std::function<void()> &write)
{
    // Only UnmappedText is caught; any other failure ends the command and keeps what was converted
    // so far.
    try {
        write();
    } catch (const office::UnmappedText &) {
        passedOver << text;
    }
}

DialogView FrontPageAddin::ReadCandidates(Run &run, int start, int end) const
{
    office::Selection &selection = run.page.ActiveWindow().selection();
    // The dialog step calls both during resolve: the first selects the formula at its position
    // shifted by delta, and the second maps the window's selection onto the body, giving nullptr
    // when there is none.
    return candidateView(step, nullptr,
                         {[&run, start, end] { run.body.Range(start + run.delta, end + run.delta)->Select(); },
                          [&run, &selection]() -> std::shared_ptr<office::TextRange> {
                              const auto selected = selection.Range();
                              return selected ? run.body.Range(selected->Start(), selected->End()) : nullptr;
                          }});
}

void FrontPageAddin::write(Run &run, int start, int end, const QString &CurrentItem, const Resolution &chosen)
{
    // A standard Big5 glyph becomes plain text: replacing 3 characters by 1 lowers delta by 2.
    if (FontCvtBitmap::IsBig5Character(chosen.FormulaOverride)) {
        run.body.Range(start + run.delta, end + run.delta)->SetText(chosen.ChosenChar);
        run.delta += int(chosen.ChosenChar.size()) - (end - start);
        run.writtenEnd = end;
        return;
    }
    // The formula's font picks the script form; without one, the code is drawn in the font of its
    // set: above 0 the extension font in the formula's style, below 0 ChosenFont, and 0 the text's
    // own font.
    const QString fontName = run.body.Range(start + run.delta, end + run.delta)->FontName();
    QString character = chosen.scriptForms.formFor(fontName);
    QString font;
    if (character.isEmpty()) {
        character = chosen.ChosenChar;
        if (chosen.ChosenFontSet > 0)
            font = run.resolver().fontOfSet(fontName, chosen.ChosenFontSet);
        else if (chosen.ChosenFontSet < 0)
            font = chosen.ChosenFont;
    }
    // The alternative text keeps the resolver's canonical formula when it gave one, else the
    // formula as found.
    writePicture(run, start, end, character, font, chosen.FormulaText.isEmpty() ? CurrentItem : chosen.FormulaText);
}

bool FrontPageAddin::writePicture(Run &run, int start, int end, const QString &character, const QString &font,
                                  const QString &altText)
{
    const auto range = run.body.Range(start + run.delta, end + run.delta);
    const office::CharFormat format = range->Format();
    auto file = glyphPictureFolder::nextPictureFile(run.GlyphTempFolder, FpPictureCount, FpPictureNumber);
    if (!file)
        return false;
    // The page's sizes are whole points; the screen's resolution.
    const GlyphFont glyphFont{font.isEmpty() ? format.fontName : font, double(int(format.size)), format.bold,
                              format.italic, format.underline, false, format.color};
    QSize size;
    if (!environment.renderer().FontCharToBitmap(glyphFont, character, *file, 0, &size))
        return false;
    const office::ImageElement image{QString::fromStdU16String(file->path().u16string()), size.width(),
                                     size.height(), pictureMarker::Marker + altText, environment.renderer().resolution(0)};
    run.page.ReplaceByImage(*range, image);
    // The file is kept only once the image stands in the page.
    file->keep();
    // delta counts the image as no text, so the whole replaced length comes off: replacing [10,
    // 13) lowers delta by 3.
    run.delta -= end - start;
    run.writtenEnd = end;
    return true;
}

void FrontPageAddin::ConvertImgToExp(office::Page &page)
{
    for (const auto &image : page.Images()) {
        if (const auto formula = pictureMarker::formulaOf(image->Alt()))
            image->ReplaceByText(*formula);
    }
}
