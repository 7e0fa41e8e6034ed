/*
 * Counts, for each component, the rows whose formula uses it, also split by the row's glyph sets.
 * It also counts the rows whose variant sequence uses its root form, then stores both on the
 * component's own row.
 */
#include "ComponentCounts.h"

#include "AltFormRoots.h"
#include "CompositionSymbols.h"

#include <QHash>
#include <QSet>

namespace {

QSet<QChar> componentsOf(const QString &sequence)
{
    // A set, so a component written twice in one formula counts once, and composition symbols
    // count for nothing.
    QSet<QChar> components;
    for (const QChar c : sequence) {
        if (!compositionSymbols::isCompositionSymbol(c))
            components.insert(c);
    }
    return components;
}


} // namespace

void countComponentUses(std::vector<GlyphRow> &rows, const std::vector<AltFormRoot> &altForms)
{
    QHash<QChar, QChar> rootForms;
    for (const AltFormRoot &pair : altForms)
        rootForms.insert(QChar(pair.root), QChar(pair.standard));
    QHash<QChar, UseCounts> uses;
    QHash<QChar, int> variantUses;
    for (const GlyphRow &row : rows) {
        if (row.formula.kind == 0)
            continue; // its sequence is the glyph itself
        for (const QChar component : componentsOf(row.formula.sequence)) {
            UseCounts &counts = uses[component];
            ++counts.all;
            counts.commonUse += row.commonUse ? 1 : 0;
            counts.big5 += row.big5Code != 0 ? 1 : 0;
            counts.simplified += row.simplified ? 1 : 0;
            counts.hanyuDaZidian += row.hanyuDaZidian ? 1 : 0;
        }
        for (const QChar component : componentsOf(row.variantSequence))
            ++variantUses[component];
    }
    for (GlyphRow &row : rows) {
        row.uses = uses.value(row.glyph);
        // This is set after the copy above, which would otherwise overwrite it. 氵 looks up the
        // count of 水; a glyph with no pair looks up itself.
        row.uses.withVariants = variantUses.value(rootForms.value(row.glyph, row.glyph));
    }
}
