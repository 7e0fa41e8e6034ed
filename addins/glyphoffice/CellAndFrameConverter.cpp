/*
 * Finds each formula in a cell's or frame's copied text, asks the resolver for a resolution and
 * writes it over the formula in both copy and source through PairedText. The search restarts at
 * the position convert returns, so written values are not searched again. Formulas convert cannot
 * handle are collected in `left`. The font of a resolved glyph is set on the first character or on
 * the whole value, as the scope says.
 */
#include "CellAndFrameConverter.h"

#include "office/Story.h"
#include "office/TextRange.h"

CellAndFrameConverter::CellAndFrameConverter(FormulaResolver &resolver, FontScope scope)
    : resolver(resolver)
    , scope(scope)
{
}

void CellAndFrameConverter::ConvertRange(office::Story &CopyRange, office::Story &SourceRange, const DialogView &view)
{
    PairedText part(CopyRange, SourceRange);
    int from = 0;
    while (const auto found =
               part.findFormula(from, formulaExtent::Search::Formulas, formulaExtent::Brackets::InParagraph)) {
        const QString CurrentItem = part.copyText(found->start, found->end);
        const bool bracketed = found->kind == formulaExtent::Found::Kind::Bracketed;
        from = part.convert(
            found->start, CurrentItem, [&] { return resolver.resolveText(CurrentItem, bracketed, view); },
            [&](const Resolution &chosen) { return write(part, found->start, CurrentItem, chosen); }, left);
    }
    // Sticky across calls: once any range wrote to its source, sourceChanged stays true.
    changed = changed || part.sourceWritten();
}

int CellAndFrameConverter::write(PairedText &part, int start, const QString &CurrentItem, const Resolution &chosen)
{
    const auto range = part.copyRange(start, start + int(CurrentItem.size()));
    const auto [value, font] = resolver.writtenFor(chosen, range->FontName());
    range->SetText(value);
    part.copyWritten(start, int(CurrentItem.size()), value);
    if (!font.isEmpty()) {
        // A glyph outside the BMP takes two UTF-16 units, so the font must cover both; for a value
        // starting with such a character, `first` is 2.
        const int first = value.front().isHighSurrogate() && value.size() > 1 ? 2 : 1;
        // Example: a 3-unit value under FirstCharacter with a surrogate pair first gives length 2,
        // so a new 2-unit range gets the font; under WholeValue the length is 3 and the written
        // range itself gets it.
        const int length = scope == FontScope::FirstCharacter ? first : int(value.size());
        // The range covers the written value: most often the font's stretch.
        if (length == int(value.size()))
            range->SetFontName(font);
        else
            part.copyRange(start, start + length)->SetFontName(font);
    }
    // The value's length, not the formula's, since the copy now holds the value.
    return int(value.size());
}
