#include "RootTable.h"

#include "SourceData.h"

#include <QHash>

#include <algorithm>
#include <climits>

std::vector<RootEntry> numberRoots(const std::vector<GlyphRow> &rows, const SourceData &sources)
{
    struct Candidate {
        const GlyphRow *row;
        int firstStroke;
    };
    std::vector<Candidate> roots;
    for (const GlyphRow &row : rows) {
        if (row.isRoot())
            roots.push_back({&row, sources.strokes.firstStroke(sources.dataCharacter(row.character))});
    }
    const auto order = [](const Candidate &root) {
        return std::tuple(root.row->strokes.value_or(INT_MAX), root.firstStroke, root.row->number);
    };
    std::sort(roots.begin(), roots.end(), [&](const Candidate &a, const Candidate &b) { return order(a) < order(b); });

    std::vector<RootEntry> entries;
    for (const Candidate &root : roots)
        entries.push_back({root.row->glyph, int(entries.size()) + 1, false, false, root.row->strokes, root.firstStroke});
    return entries;
}

void markRootMembership(std::vector<RootEntry> &roots, const std::vector<GlyphRow> &rows)
{
    QHash<QChar, RootEntry *> byGlyph;
    for (RootEntry &root : roots)
        byGlyph.insert(root.glyph, &root);
    for (const GlyphRow &row : rows) {
        for (const QChar c : row.rootSequence) {
            if (RootEntry *root = byGlyph.value(c)) {
                root->big5 = root->big5 || row.big5Code != 0;
                root->simplified = root->simplified || row.simplified;
            }
        }
    }
}
