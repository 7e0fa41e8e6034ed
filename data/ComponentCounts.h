#pragma once

#include "AltFormRoots.h"
#include "GlyphRow.h"

#include <vector>

// Fills the use counts of every row (組字字數 and the counts within the glyph
// sets): how many rows hold its glyph in their 部件序 (a glyph that occurs
// twice in one formula counts once; a plain component, kind 0, holds only
// itself and counts for nothing). 組字字數二 counts the rows whose 部件序二
// holds the glyph's root form (its 異寫 in altForms, 異寫字根), so that
// 氵 and 水 count the same rows.
void countComponentUses(std::vector<GlyphRow> &rows, const std::vector<AltFormRoot> &altForms);
