#pragma once

#include "GlyphRow.h"

#include <QSet>

#include <vector>

class ComponentCodes;
struct Big5Character;
struct SourceData;

// The rows of the main 檢字表 with their formulas, numbered: the standard
// Big5 characters as rows 1 to N in code order; after them every other
// character the tables need (the given characters, and every component of
// every formula, recursively) and the composition symbols that sequences of
// kind 4 hold between their components (compositionSymbols::betweenComponents:
// rows of kind 0 and no keys, so that a structure tree shows them as found)
// in code-point order; last the components written by private-use codes, in
// the order of their codes.
//
// roots: the glyphs whose structure stays out of root sequences (kind 9, or
// kind 0 when their parts are no useful components: FormulaBuilder).
std::vector<GlyphRow> catalogueGlyphs(const SourceData &sources, const std::vector<Big5Character> &big5,
                                      const std::vector<char32_t> &otherCharacters, const QSet<QChar> &roots,
                                      ComponentCodes &codes);
