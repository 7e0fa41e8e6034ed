#pragma once

#include "GlyphRow.h"

#include <filesystem>
#include <vector>

class VariantGroups;
struct SourceData;

// Fills the attributes of catalogued rows from the sources (each row taking
// the data of SourceData::dataCharacter):
// - 筆畫: standard Big5 characters by their place in the code
//   (fitStrokeGroups over each level, with the stroke sequences as the
//   reference); other characters the length of their stroke sequence;
// - 部首, 部首筆畫: kRSKangXi, else kRSUnicode ("75.4": radical 75, 4
//   strokes besides it);
// - 注音: the Taiwan reading of kMandarin in Zhuyin;
// - 倉頡: the Cangjie code;
// - 常用字 (Big5 level 1), 簡化字 (VariantGroups::isSimplified), 漢語大字典
//   (kHanYu).
// A standard Big5 character without a stroke sequence is a SourceError for
// strokeFile: the stroke groups cannot be placed without them.
void fillRowAttributes(std::vector<GlyphRow> &rows, const SourceData &sources, const VariantGroups &variants,
                       const std::filesystem::path &strokeFile);
