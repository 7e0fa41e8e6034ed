#include "GlyphTableFile.h"

#include "DatabaseWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace glyphtable {
namespace {

// Row i: a one-character glyph from the CJK block for the first 20,000 rows,
// a glyph with a private-use second character after them.
QString glyphOf(int i)
{
    QString glyph(QChar(char16_t(0x4E00 + i % 20000)));
    if (i >= 20000)
        glyph += QChar(char16_t(0xE000 + i / 20000));
    return glyph;
}

Formula formulaOf(int i)
{
    return {i % 10, glyphOf((i * 7) % rowCount) + glyphOf((i * 13) % rowCount)};
}

std::vector<int> shuffledRows(int count)
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> row(0, rowCount - 1);
    std::vector<int> rows(count);
    std::generate(rows.begin(), rows.end(), [&] { return row(random); });
    return rows;
}

void build(const std::filesystem::path &file)
{
    dao::DatabaseWriter writer(file);
    writer.Execute(QStringLiteral(
        "CREATE TABLE 檢字表 (編號 INTEGER NOT NULL, 字形 TEXT, 字碼 TEXT, 字體 INTEGER NOT NULL, 連接符號 INTEGER,"
        " 部件序 TEXT, 筆畫 INTEGER, 部首 INTEGER, 注音 TEXT, BIG5 TEXT);"
        "CREATE INDEX \"檢字表.字形\" ON 檢字表 (字形);"
        "CREATE INDEX \"檢字表.構字式\" ON 檢字表 (連接符號, 部件序);"));
    const QString insert = QStringLiteral("INSERT INTO 檢字表 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < rowCount; ++i) {
        const Formula formula = formulaOf(i);
        writer.Execute(insert, {i + 1, glyphOf(i), QVariant(), i % 21, formula.kind, formula.sequence, i % 30,
                                i % 214, QStringLiteral("ㄅㄚ%1").arg(i % 5 + 1),
                                QString::number(0xA440 + i % 5000, 16).toUpper()});
    }
    writer.Finish();
}

} // namespace

const std::filesystem::path &path()
{
    static QTemporaryDir folder;
    static const std::filesystem::path file = [] {
        const std::filesystem::path p = QDir(folder.path()).filePath(QStringLiteral("glyphkeep.mdb")).toStdU16String();
        build(p);
        return p;
    }();
    return file;
}

std::vector<QString> glyphKeys(int count)
{
    std::vector<QString> keys;
    for (int row : shuffledRows(count))
        keys.push_back(glyphOf(row));
    return keys;
}

std::vector<Formula> formulaKeys(int count)
{
    std::vector<Formula> keys;
    for (int row : shuffledRows(count))
        keys.push_back(formulaOf(row));
    return keys;
}

} // namespace glyphtable
