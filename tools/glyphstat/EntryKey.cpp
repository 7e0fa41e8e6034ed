/*
 * Derives a logged entry's formula key from its first composition symbol. An opening bracket takes
 * the entry's inner text as a kind-4 key; any other symbol defers to keyOfFormula.
 */
#include "EntryKey.h"

#include "CompositionSymbols.h"

#include <algorithm>

std::optional<formulaExtent::Key> EntryKey(const QString &entry)
{
    const auto symbol = std::find_if(entry.cbegin(), entry.cend(), compositionSymbols::isCompositionSymbol);
    if (symbol == entry.cend())
        return std::nullopt;
    if (*symbol == QChar(compositionSymbols::openingBracket))
        return formulaExtent::Key{4, entry.size() < 2 ? QString() : entry.mid(1, entry.size() - 2)};
    return formulaExtent::keyOfFormula(entry);
}
