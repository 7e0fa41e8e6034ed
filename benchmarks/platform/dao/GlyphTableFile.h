#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

// A glyph table of 100,000 rows as wide as the main database's: 檢字表 with
// 44 columns (編號, 字形, 字碼, 字體, 連接符號, 部件序, then derived keys,
// readings, counts, script numbers and analysis texts), text in 22 of them,
// and the indexes "檢字表.編號", "檢字表.字形" and "檢字表.構字式"
// (連接符號, 部件序). Built once per process into a temporary folder.
namespace glyphtable {

constexpr int rowCount = 100000;
// Rows of one formula kind (連接符號): rows i with i % kindCount equal.
constexpr int kindCount = 10;

const std::filesystem::path &path();

struct Formula {
    int kind;
    QString sequence;
};

// Keys of existing rows, in a shuffled order.
std::vector<QString> glyphKeys(int count);
std::vector<Formula> formulaKeys(int count);

// The fields that the main window shows for one glyph: 15 of them, the
// first being 編號.
QStringList attributeFields();

} // namespace glyphtable
