#pragma once

#include "GlyphRow.h"

#include <optional>
#include <vector>

class StrokeSequences;
struct SourceData;

// A row of table 字根: a root (a glyph of kind 0 or 9) with its order number.
struct RootEntry {
    QChar glyph;                // 字形
    int number = 0;             // 編號: the order of the component-set keys
    bool big5 = false;          // Big5: a root of a standard Big5 character
    bool simplified = false;    // 簡化字: a root of a simplified character
    std::optional<int> strokes; // 筆畫
    int firstStroke = 0;        // 首筆, 0 (Null) when unknown
};

// The roots among the rows, numbered from 1 by stroke count (unknown last),
// first stroke, then glyph number.
std::vector<RootEntry> numberRoots(const std::vector<GlyphRow> &rows, const SourceData &sources);

// Sets Big5 and 簡化字 of each root from the root sequences of the rows.
void markRootMembership(std::vector<RootEntry> &roots, const std::vector<GlyphRow> &rows);
