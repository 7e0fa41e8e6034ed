#pragma once

#include <QString>

#include <filesystem>
#include <vector>

// A glyph table of 100,000 rows, built once per process into a temporary
// folder: 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序, 筆畫, 部首, 注音, BIG5)
// with the indexes "檢字表.字形" and "檢字表.構字式" (連接符號, 部件序).
namespace glyphtable {

constexpr int rowCount = 100000;

const std::filesystem::path &path();

struct Formula {
    int kind;
    QString sequence;
};

// Keys of existing rows, in a shuffled order.
std::vector<QString> glyphKeys(int count);
std::vector<Formula> formulaKeys(int count);

} // namespace glyphtable
