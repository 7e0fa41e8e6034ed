#pragma once

#include "FormulaBuilder.h"

#include <QChar>
#include <QString>

#include <optional>

// How many glyphs hold a glyph among the components of their formula:
// 組字字數 and its counts within the glyph sets.
struct UseCounts {
    int all = 0;           // 組字字數
    int withVariants = 0;  // 組字字數二: variant-written components counted as their root
    int commonUse = 0;     // [組字字數(常用字)]
    int big5 = 0;          // [組字字數(Big5)]
    int simplified = 0;    // [組字字數(簡化字)]
    int hanyuDaZidian = 0; // [組字字數(漢語大字典)]
};

// One row of the main 檢字表 as the builder assembles it. Empty texts and
// absent numbers are written as Null.
struct GlyphRow {
    int number = 0;         // 編號
    QChar glyph;            // 字形: the character, or the code standing for a component
    char32_t character = 0; // the character the row describes; 0 for a part no character writes
    int big5Code = 0;       // BIG5 of a standard Big5 character, 0 for any other
    Formula formula;        // 連接符號, 部件序
    QString variantSequence;     // 部件序二
    QString rootSequence;        // 字根序
    QString variantRootSequence; // 字根序二
    QString componentSet;        // 字根組
    QString variantComponentSet; // 字根組二
    std::optional<int> strokes;         // 筆畫
    std::optional<int> radical;         // 部首, a Kangxi radical number
    std::optional<int> residualStrokes; // 部首筆畫
    QString zhuyin;  // 注音
    QString cangjie; // 倉頡
    bool commonUse = false;     // 常用字: Big5 level 1
    bool simplified = false;    // 簡化字: the simplified form of another character
    bool hanyuDaZidian = false; // 漢語大字典: listed in that dictionary
    UseCounts uses;
    bool symbol = false; // a composition symbol's own row: no component, no keys

    // A root: a component whose root sequence is itself (kinds 0 and 9).
    bool isRoot() const { return !symbol && (formula.kind == 0 || formula.kind == 9); }
};
