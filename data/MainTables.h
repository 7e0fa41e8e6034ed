#pragma once

#include "AltFormRoots.h"
#include "GlyphRow.h"
#include "RootTable.h"
#include "StrokeOrder.h"
#include "VariantGroups.h"

#include <QString>

#include <vector>

// A row of 康熙部首.
struct RadicalRow {
    int number = 0; // 編號, the radical number
    QChar glyph;    // 字形
    int strokes = 0;
    int firstStroke = 0; // 0 (Null) when unknown
};

// A row of 常用符號及部件: a member of a palette class.
struct PaletteEntry {
    int number = 0; // 編號, the order within the class
    QChar glyph;    // 字形
    int paletteClass = 0; // 類型
};

// The rows the builder gathers for the main database glyphkeep.mdb; the
// tables that no source gives (符號, 字體, 八卦, 常用符號及部件類型) come
// from FixedTables when the file is written.
struct MainTables {
    std::vector<GlyphRow> glyphs;            // 檢字表
    std::vector<RootEntry> roots;            // 字根
    std::vector<VariantMember> variants;     // 異體字表
    std::vector<AltFormRoot> altForms;       // 異寫字根
    std::vector<VariantMember> variantRoots; // 異體字根
    std::vector<RadicalRow> radicals;        // 康熙部首
    std::vector<PaletteEntry> palette;       // 常用符號及部件
    std::vector<StrokeOrderedEntry> privateUseComponents; // 部件外字
};
