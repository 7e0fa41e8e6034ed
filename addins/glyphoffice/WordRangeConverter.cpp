#include "WordRangeConverter.h"

#include "EngineError.h"
#include "FontCvtBitmap.h"
#include "GlyphPictureWriter.h"
#include "office/Application.h"
#include "office/TextDocument.h"

using namespace Qt::StringLiterals;
using formulaExtent::Found;

namespace {

// The picture's mark: ConvertImgToExp turns a picture whose alternative text
// starts with it back into the text after it.
const QString pictureMarker = u"●＝"_s;
constexpr QChar pictureCharacter(0xFFFC);

} // namespace

// One pair of stories under work, with their texts as last written.
struct WordRangeConverter::Part {
    office::Story &copy;
    office::Story &source;
    QString copyText;
    QString sourceText;
    int offset = 0; // a source position less its copy position, after the text handled
};

WordRangeConverter::WordRangeConverter(office::Application &application, office::TextDocument &CopyDocument,
                                       WordConversion mode, ConversionRoad &road, GlyphPictureWriter &pictures)
    : application(application)
    , CopyDocument(CopyDocument)
    , mode(mode)
    , road(road)
    , pictures(pictures)
{
}

void WordRangeConverter::ConvertRange(office::Story &CopyRange, office::Story &SourceRange)
{
    Part part{CopyRange, SourceRange, CopyRange.Text(), SourceRange.Text()};
    const auto search = mode == WordConversion::Pictures ? formulaExtent::Search::FormulasAndPrivateUse
                                                          : formulaExtent::Search::Formulas;
    int from = 0;
    while (const auto found = formulaExtent::findFormula(part.copyText, from, search))
        from = convert(part, *found);
}

int WordRangeConverter::convert(Part &part, const Found &found)
{
    const QString CurrentItem = part.copyText.mid(found.start, found.end - found.start);
    if (found.kind == Found::Kind::LoneCharacter) {
        const office::CharFormat own = part.copy.Range(found.start, found.end)->Format();
        return found.start + writePictures(part, found.start, 1, own, CurrentItem);
    }

    Resolution chosen;
    try {
        chosen = resolveFormula(part, found, CurrentItem);
    } catch (const dao::EngineError &) {
        ++left; // left as it stands; the next formula is converted
        return found.end;
    }
    if (!chosen.writes())
        return found.end;

    const int sourceStart = found.start + part.offset;
    const int length = write(part, found.start, CurrentItem, chosen);
    part.offset -= length - int(CurrentItem.size());
    if (!chosen.FormulaText.isEmpty())
        writeBack(part, sourceStart, CurrentItem, chosen.FormulaText);
    return found.start + length;
}

Resolution WordRangeConverter::resolveFormula(Part &part, const Found &found, const QString &CurrentItem)
{
    std::shared_ptr<office::TextRange> keptSelection;
    const DialogView view{
        [&] {
            application.SetScreenUpdating(true);
            keptSelection = CopyDocument.ActiveWindow().selection().Range();
            part.copy.Range(found.start, found.end)->Select();
        },
        [&] {
            application.SetScreenUpdating(false);
            if (keptSelection)
                keptSelection->Select();
        }};

    if (found.kind == Found::Kind::Bracketed) {
        const QString body = CurrentItem.mid(1, CurrentItem.size() - 2);
        if (const auto number = formulaExtent::numberedForm(body))
            return road.resolveNumber(*number);
        return road.resolve(CurrentItem, 4, body, view);
    }
    const formulaExtent::Key key = formulaExtent::keyOfFormula(CurrentItem);
    if (key.body.isEmpty())
        return {};
    return road.resolve(CurrentItem, key.kind, key.body, view);
}

int WordRangeConverter::write(Part &part, int start, const QString &CurrentItem, const Resolution &chosen)
{
    const auto range = part.copy.Range(start, start + int(CurrentItem.size()));
    const office::CharFormat kept = range->Format();
    const QString formulaFont = kept.fontName;
    const QString scriptForm = chosen.scriptForms.formFor(formulaFont);
    const QString value = scriptForm.isEmpty() ? chosen.ChosenChar : scriptForm;
    range->SetText(value);
    part.copyText.replace(start, CurrentItem.size(), value);
    if (scriptForm.isEmpty()) {
        const QString font = chosen.ChosenFontSet > 0   ? road.fontOfSet(formulaFont, chosen.ChosenFontSet)
                             : chosen.ChosenFontSet < 0 ? chosen.ChosenFont
                                                        : QString();
        if (!font.isEmpty())
            range->SetFontName(font);
    }
    // A glyph that is a standard Big5 character stays text in both modes.
    if (mode == WordConversion::Pictures && !FontCvtBitmap::IsBig5Character(chosen.FormulaOverride)) {
        const QString altText = chosen.FormulaText.isEmpty() ? CurrentItem : chosen.FormulaText;
        return writePictures(part, start, int(value.size()), kept, altText);
    }
    return int(value.size());
}

int WordRangeConverter::writePictures(Part &part, int start, int length, const office::CharFormat &kept,
                                      const QString &altText)
{
    const auto range = part.copy.Range(start, start + length);
    const QString value = part.copyText.mid(start, length);
    const std::optional<QStringList> files = pictures.draw(value, range->Format());
    if (!files)
        return length;

    range->SetBaselineCentred();
    int at = start;  // the copy position of the next character
    qsizetype unit = 0; // its place in the value
    for (qsizetype i = 0; i < files->size(); ++i) {
        const int units = value[unit].isHighSurrogate() && unit + 1 < value.size() ? 2 : 1;
        const auto picture = CopyDocument.AddPicture(*part.copy.Range(at, at + units), files->at(i));
        picture->Range()->SetFormat(kept);
        // The first picture carries the formula; ConvertImgToExp removes the others.
        picture->SetAlternativeText(i == 0 ? pictureMarker + altText : pictureMarker);
        part.copyText.replace(at, units, pictureCharacter);
        ++at;
        unit += units;
    }
    return int(files->size());
}

void WordRangeConverter::writeBack(Part &part, int sourceStart, const QString &CurrentItem, const QString &FormulaText)
{
    if (part.sourceText.mid(sourceStart, CurrentItem.size()) != CurrentItem)
        return; // the source no longer holds the formula at its place
    part.source.Range(sourceStart, sourceStart + int(CurrentItem.size()))->SetText(FormulaText);
    part.sourceText.replace(sourceStart, CurrentItem.size(), FormulaText);
    part.offset += int(FormulaText.size() - CurrentItem.size());
}
