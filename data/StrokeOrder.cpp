/*
 * Orders the rows that a predicate picks by stroke count, first stroke and glyph number, and
 * numbers them from 1 in that order.
 */
#include "StrokeOrder.h"

#include "SourceData.h"

#include <algorithm>
#include <climits>
#include <tuple>

std::vector<StrokeOrderedEntry> numberByStrokes(const std::vector<GlyphRow> &rows, const SourceData &sources,
                                                const std::function<bool(const GlyphRow &)> &pick)
{
    struct Candidate {
        const GlyphRow *row;
        int firstStroke;
    };
    std::vector<Candidate> picked;
    for (const GlyphRow &row : rows) {
        if (pick(row))
            picked.push_back({&row, sources.strokes.firstStroke(sources.dataCharacter(row.character))});
    }
    const auto order = [](const Candidate &entry) {
        // An unknown count sorts as INT_MAX, after every known one; within a count, a first stroke
        // of 0 (unknown) comes before 1 to 5, and the row number decides the rest.
        return std::tuple(entry.row->strokes.value_or(INT_MAX), entry.firstStroke, entry.row->number);
    };
    std::sort(picked.begin(), picked.end(), [&](const Candidate &a, const Candidate &b) { return order(a) < order(b); });

    std::vector<StrokeOrderedEntry> entries;
    for (const Candidate &entry : picked)
        entries.push_back({entry.row->glyph, int(entries.size()) + 1, entry.row->strokes, entry.firstStroke});
    return entries;
}
