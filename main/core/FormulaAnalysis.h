#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct SharedState;

// The formula key of typed formula text: the pair sought in the index 構字式
// of 檢字表.
struct FormulaKey {
    std::int16_t kind = 4; // 連接符號
    QString key;           // 部件序
    // The symbol row of the last character the scan examined, 0 for a
    // character that is no composition symbol.
    int lastSymbol = 0;
};

// What an analysis of typed formula text settles on.
struct FormulaAnalysisResult {
    // 編號 of the glyph found; -1 when nothing was found (also after a
    // failure before any hit); 0 when glyphText is set.
    qint32 number = -1;
    // The single character left over when the symbols are taken away, for
    // the glyph box.
    std::optional<QString> glyphText;
    // ",相似字形: " and the other glyphs that share the key that matched;
    // set only when there were any (the holder keeps its old text otherwise).
    std::optional<QString> similarGlyphsText;
};

// Finds the glyph of typed formula text (blanks around it ignored) in the
// main 檢字表 through currentGlyphRecordset: by its formula key, and failing
// that by the root sequence, the variant-written root sequence, the component
// set and the variant-written component set built from the key. A single
// character is looked up by 字形 only. Any failure on the way (a database
// error, a component set of more than 31 characters, an expansion that does
// not end) ends the analysis quietly with the number held at that moment.
// currentGlyphRecordset is left on the index and row of the last search.
FormulaAnalysisResult AnalyseFormula(SharedState &state, const QString &formulaText);

// The formula key of formula text: a bracket anywhere makes kind 4 with the
// text inside the outer characters; otherwise the last join operator gives the
// kind, and the key is the text without join operators. A text without join
// operator keeps kind 4, or kind 5 when it is exactly two characters. An empty
// key becomes the whole text.
FormulaKey FormulaKeyOf(const SharedState &state, const QString &text);

// The derived keys of a glyph as the analysis builds them, each usable on its
// own over currentGlyphRecordset (the main 檢字表), currentAltFormRecordset
// and the main 字根. They set the indexes they seek on and leave
// currentGlyphRecordset on the index 字形.
//
// The roots of the characters of a 字根序: each character's first 字形 row
// gives its 字根序, expanded again while its kind is neither 0 nor 9 (Null
// counts as 0). Restores the row that was current on entry. A chain that
// comes back to a character it is expanding, or runs deeper than 64 levels,
// raises error 28.
QString ExpandRootSequence(SharedState &state, const QString &sequence);
// 字根序 of a formula key: a repeat symbol and its component give that
// component's root unit two, three or four times; any other character gives
// the roots of each regular-script (字體 0) row of that 字形.
QString RootSequence(SharedState &state, const QString &key);
// 字根序二 of a 字根序: each character replaced by its variant-written form
// (異寫 of 異寫字根) where one is listed.
QString VariantWrittenRoots(SharedState &state, const QString &rootSequence);
// 字根組 of a 字根序: its characters in SortComponentsByNumber order.
QString ComponentSet(const SharedState &state, const QString &rootSequence);
// 字根組二 of a 字根組: its variant-written form, sorted again.
QString VariantComponentSet(SharedState &state, const QString &componentSet);
