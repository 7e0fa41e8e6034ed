#pragma once

#include "GlyphRow.h"

#include <QChar>

#include <functional>
#include <optional>
#include <vector>

struct SourceData;

// A row of a component table that the palette lists by strokes (字根,
// 部件外字): the glyph, its order number and the two fields the stroke
// filters read.
struct StrokeOrderedEntry {
    QChar glyph;                // 字形
    int number = 0;             // 編號: the place in stroke order, from 1
    std::optional<int> strokes; // 筆畫
    int firstStroke = 0;        // 首筆, 0 (Null) when unknown
};

// The rows that `pick` takes, numbered from 1 by stroke count (unknown
// last), first stroke, then glyph number.
std::vector<StrokeOrderedEntry> numberByStrokes(const std::vector<GlyphRow> &rows, const SourceData &sources,
                                                const std::function<bool(const GlyphRow &)> &pick);
