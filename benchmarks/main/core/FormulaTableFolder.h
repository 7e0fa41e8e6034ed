#pragma once

#include <QString>

#include <filesystem>

// A program folder whose glyphkeep.mdb holds a 檢字表 of 100,000 rows with
// consistent derived keys (字根序, 字根序二, 字根組, 字根組二), for timing the
// formula analysis; the other four databases are the empty fixtures. Built
// once per process into a temporary folder with dao::DatabaseWriter.
//
// 2,000 bulk components U+4E00... (字根 numbers 1 to 2,000, every tenth with
// a variant-written form in U+3400...) make up the formulas of two
// components that fill the table. Beside them, a few target glyphs of components U+9000... that
// no bulk formula uses, so that each typed text below resolves at one stage.
namespace formulatable {

constexpr int rowCount = 100000;

const std::filesystem::path &folder();

// Typed texts that the analysis resolves at one stage each (the first, one
// character, is the baseline), and the 編號 it returns (-1: not found).
struct TypedFormula {
    const char *stage;
    QString text;
    qint32 number;
};
const TypedFormula &typedFormula(int stage);
constexpr int stageCount = 8;

} // namespace formulatable
