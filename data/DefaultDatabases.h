#pragma once

#include <filesystem>

struct SourcePaths;

// The builder of the default glyph databases from public data.
//
// Reads (SourcePaths):
// - unicodeFolder/Unihan_*.txt.bz2 (Debian unicode-data): kBigFive (which
//   characters are standard Big5, and their codes), kMandarin (注音),
//   kRSKangXi / kRSUnicode (部首, 部首筆畫), kCompatibilityVariant (U+FA0C and
//   U+FA0D take their unified twin's data), kSimplifiedVariant,
//   kTraditionalVariant, kSemanticVariant, kZVariant (異體字表, see
//   VariantGroups.h; 簡化字),
//   kHanYu (漢語大字典), kCangjie (which of libcangjie's codes is the primary
//   one), kTotalStrokes (read for glyphdata_measure only);
// - unicodeFolder/CJKRadicals.txt: the 214 Kangxi radicals (康熙部首, and the
//   roots); unicodeFolder/EquivalentUnifiedIdeograph.txt: radical characters
//   that write components beyond the Basic Multilingual Plane, and the
//   radical characters tied to their Kangxi radicals in 異寫字根
//   (VariantWrittenRoots.h);
// - cangjieFile (libcangjie2-data's cangjie.db, SQLite): 倉頡, version 3;
// - strokeFile (rime-data-stroke's stroke.dict.yaml, from CNS 11643): 筆畫
//   (the Taiwan standard's counts), 首筆 of roots and radicals;
// - mojidataFile (npm @mandel59/mojidata's dist/moji.db, SQLite): the
//   ideographic description sequences (Taiwan source first) that give
//   連接符號 and 部件序, and the Taiwan dictionary of variants (table
//   "kdpv_twedu/variant"), which confirms variants that are standard
//   characters themselves (VariantGroups.h).
// Writes into programFolder the five files of data/schema, each under a
// temporary name until it is complete: glyphkeep.mdb with 檢字表 (rows 1 to
// 13053 the standard Big5 characters in code order, then the other
// characters, the composition symbols between components and the components
// with private-use codes; components that look like a standard character are
// written as it or tied to it: LookAlikeComponents.h), 字根, 異寫字根, 異體字表, 異體字根, 字體, 符號,
// 常用符號及部件類型, 常用符號及部件, 康熙部首, 八卦 and 部件外字 (the
// components on private-use codes, in stroke order) filled, and 說文部首,
// 小篆獨體字, 金文字根 empty; gkpseal.mdb, gkpbronz.mdb,
// gkpjiagu.mdb and gkpchu.mdb with their tables empty (no public source holds
// the ancient scripts).
//
// Every source is read and checked before any file is written: a missing,
// damaged or cut-short source throws SourceError naming it, and leaves the
// folder as it was.
struct BuildReport {
    int glyphRows = 0;          // rows of 檢字表
    int standardCharacters = 0; // of which standard Big5
    int withFormula = 0;        // standard characters with a formula (連接符號 other than 0)
    int privateUseComponents = 0;
    int rootSequencesRefused = 0;
    int roots = 0;
    int variantGroups = 0;
};

BuildReport buildDefaultDatabases(const SourcePaths &sources, const std::filesystem::path &programFolder);
