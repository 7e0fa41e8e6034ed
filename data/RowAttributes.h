#pragma once

#include "GlyphRow.h"

#include <filesystem>
#include <vector>

class VariantGroups;
struct SourceData;

// Fills the attributes of catalogued rows from the sources (each row taking
// the data of SourceData::dataCharacter):
// - 筆畫: the length of the stroke sequence, the count of the Taiwan standard
//   (Big5's order within a stroke group is no guide: it misplaces a few
//   characters, such as 爩 and 嘴);
// - 部首, 部首筆畫: kRSKangXi, else kRSUnicode ("75.4": radical 75, 4
//   strokes besides it);
// - 注音: the Taiwan reading of kMandarin in Zhuyin;
// - 倉頡: the primary Cangjie code (primaryCangjieCode);
// - 常用字 (Big5 level 1), 簡化字 (VariantGroups::isSimplified), 漢語大字典
//   (kHanYu).
// A standard Big5 character without a stroke sequence is a SourceError for
// strokeFile.
void fillRowAttributes(std::vector<GlyphRow> &rows, const SourceData &sources, const VariantGroups &variants,
                       const std::filesystem::path &strokeFile);
