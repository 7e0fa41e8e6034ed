/*
 * Numbers the roots in stroke order, then marks which roots Big5 or simplified characters use;
 * numberRoots leaves both flags false, so markRootMembership must follow it.
 */
#include "RootTable.h"

#include "StrokeOrder.h"

#include <QHash>

std::vector<RootEntry> numberRoots(const std::vector<GlyphRow> &rows, const SourceData &sources)
{
    std::vector<RootEntry> entries;
    for (const StrokeOrderedEntry &root : numberByStrokes(rows, sources, &GlyphRow::isRoot))
        entries.push_back({root.glyph, root.number, false, false, root.strokes, root.firstStroke});
    return entries;
}

void markRootMembership(std::vector<RootEntry> &roots, const std::vector<GlyphRow> &rows)
{
    QHash<QChar, RootEntry *> byGlyph;
    for (RootEntry &root : roots)
        byGlyph.insert(root.glyph, &root);
    for (const GlyphRow &row : rows) {
        for (const QChar c : row.rootSequence) {
            // Characters that are no root give nullptr; the flags are only ever set, never
            // cleared, so the order of the rows does not matter.
            if (RootEntry *root = byGlyph.value(c)) {
                root->big5 = root->big5 || row.big5Code != 0;
                root->simplified = root->simplified || row.simplified;
            }
        }
    }
}
