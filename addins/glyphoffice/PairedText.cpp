#include "PairedText.h"

#include "EngineError.h"
#include "office/Story.h"

PairedText::PairedText(office::Story &copy, office::Story &source)
    : copy(copy)
    , source(source)
    , copyText(copy.Text())
    , sourceText(source.Text())
{
}

int PairedText::convert(int start, const QString &CurrentItem, const Resolver &resolve, const Writer &write, int &left)
{
    const int end = start + int(CurrentItem.size());
    Resolution chosen;
    try {
        chosen = resolve();
    } catch (const dao::EngineError &) {
        ++left; // left as it stands; the next formula is converted
        return end;
    }
    if (!chosen.writes())
        return end;

    const int sourceStart = start + offset;
    const int length = write(chosen);
    offset -= length - int(CurrentItem.size());
    if (!chosen.FormulaText.isEmpty())
        writeBack(sourceStart, CurrentItem, chosen.FormulaText);
    return start + length;
}

void PairedText::writeBack(int sourceStart, const QString &CurrentItem, const QString &FormulaText)
{
    if (sourceText.mid(sourceStart, CurrentItem.size()) != CurrentItem)
        return; // the source no longer holds the formula at its place
    sourceWalk.at(sourceStart, sourceStart + int(CurrentItem.size())).SetText(FormulaText);
    sourceWalk.replaced(int(FormulaText.size()));
    sourceText.replace(sourceStart, CurrentItem.size(), FormulaText);
    offset += int(FormulaText.size() - CurrentItem.size());
    written = true;
}
