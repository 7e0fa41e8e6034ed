/*
 * Finds the formulas of one copy story through PairedText and rewrites each one. A bracketed
 * numbered formula resolves by its number; any other resolves by its text, with candidates read
 * through a dialog view. The value is then written over the formula and, in picture mode, replaced
 * by glyph pictures. Each write returns the length the value now takes in the copy, so the search
 * resumes just past it.
 */
#include "WordRangeConverter.h"

#include "EudcFontName.h"
#include "FontCvtBitmap.h"
#include "GlyphPictureWriter.h"
#include "PictureFormat.h"
#include "PictureMarker.h"
#include "office/Application.h"
#include "office/TextDocument.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using formulaExtent::Found;

namespace {

// U+FFFC, the object replacement character, stands in the in-memory copy text for each picture,
// taking one position as the picture does in the host.
constexpr QChar pictureCharacter(0xFFFC);

} // namespace

WordRangeConverter::WordRangeConverter(office::Application &application, office::TextDocument &CopyDocument,
                                       WordConversion mode, FormulaResolver &resolver, GlyphPictureWriter &pictures,
                                       CandidateStep step)
    : application(application)
    , CopyDocument(CopyDocument)
    , mode(mode)
    , resolver(resolver)
    , pictures(pictures)
    , step(step)
{
}

void WordRangeConverter::ConvertRange(office::Story &CopyRange, office::Story &SourceRange)
{
    PairedText part(CopyRange, SourceRange);
    // Picture mode also finds lone private-use characters, which are drawn as pictures just as
    // they are.
    const auto search = mode == WordConversion::Pictures ? formulaExtent::Search::FormulasAndPrivateUse
                                                          : formulaExtent::Search::Formulas;
    int from = 0;
    // from moves to wherever convert says the search goes on, so text that was written is never
    // searched again.
    while (const auto found = part.findFormula(from, search))
        from = convert(part, *found);
}

int WordRangeConverter::convert(PairedText &part, const Found &found)
{
    const QString CurrentItem = part.copyText(found.start, found.end);
    if (found.kind == Found::Kind::LoneCharacter) {
        const office::CharFormat own = part.walkedCopyRange(found.start, found.end).Format();
        // A lone character is drawn in its own format, with the picture font taken from
        // ComponentFontName of its font; the search resumes after its one picture or, if it stays
        // text, after the character itself.
        return found.start + writePictures(part, found.start, 1, own, CurrentItem, ComponentFontName(own.fontName));
    }
    return part.convert(
        found.start, CurrentItem, [&] { return resolveFormula(part, found, CurrentItem); },
        [&](const Resolution &chosen) { return write(part, found.start, CurrentItem, chosen); }, left);
}

Resolution WordRangeConverter::resolveFormula(PairedText &part, const Found &found, const QString &CurrentItem)
{
    const bool bracketed = found.kind == Found::Kind::Bracketed;
    // For a bracketed formula, mid(1, size - 2) drops its first and last characters; for a formula
    // of 5 characters it keeps the inner 3. If that is a numbered form, it is resolved by number
    // and no candidates are read.
    if (bracketed)
        if (const auto number = formulaExtent::numberedForm(CurrentItem.mid(1, CurrentItem.size() - 2)))
            return resolver.resolveNumber(*number);
    return resolver.resolveText(CurrentItem, bracketed, ReadCandidates(part, found));
}

DialogView WordRangeConverter::ReadCandidates(PairedText &part, const Found &found)
{
    // The first callback selects the formula in the copy; the second reads the copy window's
    // selection back.
    return candidateView(step, &application,
                         {[&part, found] { part.walkedCopyRange(found.start, found.end).Select(); },
                          [this] { return CopyDocument.ActiveWindow().selection().Range(); }});
}

int WordRangeConverter::write(PairedText &part, int start, const QString &CurrentItem, const Resolution &chosen)
{
    office::TextRange &range = part.walkedCopyRange(start, start + int(CurrentItem.size()));
    // Pictures keep the whole format of the formula's place; characters its font.
    const office::CharFormat kept =
        mode == WordConversion::Pictures ? range.Format() : office::CharFormat{.fontName = range.FontName()};
    const auto [value, font] = resolver.writtenFor(chosen, kept.fontName);
    range.SetText(value);
    // Keeps the in-memory copy text in step with the host, so that later positions still match.
    part.copyWritten(start, int(CurrentItem.size()), value);
    // An empty font from writtenFor keeps the place's own font.
    if (!font.isEmpty())
        range.SetFontName(font);
    // A glyph that is a standard Big5 character stays text in both modes.
    if (mode == WordConversion::Pictures && !FontCvtBitmap::IsBig5Character(chosen.FormulaOverride)) {
        // The alternative text is the chosen formula text, or else the formula as it was found.
        const QString altText = chosen.FormulaText.isEmpty() ? CurrentItem : chosen.FormulaText;
        return writePictures(part, start, int(value.size()), kept, altText, resolver.pictureFont(chosen, kept.fontName));
    }
    return int(value.size());
}

int WordRangeConverter::writePictures(PairedText &part, int start, int length, const office::CharFormat &kept,
                                      const QString &altText, const QString &pictureFont)
{
    // A comment takes no pictures: its characters stay text, in their fonts.
    if (part.copyType() == office::StoryType::Comments)
        return length;
    office::TextRange &range = part.walkedCopyRange(start, start + length);
    const QString value = part.copyText(start, start + length);
    // Drawn in the place's size, weight, slant and colour, in the picture font.
    office::CharFormat drawn = kept;
    drawn.fontName = pictureFont;
    // With no files the value stays text, and its length is returned as the place it takes.
    const std::optional<QStringList> files = pictures.draw(value, drawn);
    if (!files)
        return length;

    range.SetBaselineCentred();
    int at = start;  // the copy position of the next character
    qsizetype unit = 0; // its place in the value
    for (qsizetype i = 0; i < files->size(); ++i) {
        // A surrogate pair is two UTF-16 units but one picture. For one BMP character followed by
        // a supplementary one (3 units, 2 files), the pictures go over unit 0 and over units 1 to
        // 2.
        const int units = value[unit].isHighSurrogate() && unit + 1 < value.size() ? 2 : 1;
        const auto picture = CopyDocument.AddPicture(part.walkedCopyRange(at, at + units), files->at(i));
        picture->Range()->SetFormat(kept);
        picture->SetName(pictureFormat::nameOf(kept, QFileInfo(files->at(i)).completeBaseName()));
        // The first picture carries the formula; ConvertImgToExp removes the others.
        picture->SetAlternativeText(i == 0 ? pictureMarker::Marker + altText : pictureMarker::Marker);
        // Each picture leaves one character where its units were, so at moves by one while unit
        // moves by the units replaced.
        part.copyWritten(at, units, QString(pictureCharacter));
        ++at;
        unit += units;
    }
    return int(files->size());
}
