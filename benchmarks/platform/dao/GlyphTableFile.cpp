/*
 * Builds the benchmark glyph table once, as a SQLite file written through dao::DatabaseWriter, and
 * hands out lookup keys derived from the same row formulas. glyphOf and formulaOf map a row number
 * to its 字形 and its (連接符號, 部件序) pair, and fillValue fills the other columns from the row and
 * column numbers alone. Because build and the key functions share these formulas, every key names
 * a row that is in the file.
 */
#include "GlyphTableFile.h"

#include "DatabaseWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace glyphtable {
namespace {

// The columns after the six that the seeks use, in the main database's
// order: text columns with the length of a typical value, number columns
// with textLength 0.
struct Column {
    const char16_t *name;
    // 0 makes the column INTEGER in createScript and a number in fillValue; otherwise it gives the
    // text's length in characters.
    int textLength;
};

constexpr Column fillColumns[] = {
    {u"部件序二", 4},        {u"字根序", 6},          {u"字根序二", 6},          {u"字根組", 6},
    {u"字根組二", 6},        {u"筆畫", 0},            {u"部首筆畫", 0},          {u"部首", 0},
    {u"注音", 4},            {u"BIG5", 4},            {u"倉頡", 4},              {u"遠東漢語大字典", 6},
    {u"組字字數", 0},        {u"組字字數二", 0},      {u"組字字數(常用字)", 0},  {u"組字字數(Big5)", 0},
    {u"組字字數(簡化字)", 0}, {u"組字字數(漢語大字典)", 0}, {u"常用字", 0},     {u"簡化字", 0},
    {u"漢語大字典", 0},      {u"部首筆畫排序", 0},    {u"小篆編號", 0},          {u"金文編號", 0},
    {u"甲骨文編號", 0},      {u"楚系文字編號", 0},    {u"小篆", 1},              {u"金文", 1},
    {u"甲骨文", 1},          {u"楚系文字", 1},        {u"建宏漢語大字典", 6},    {u"中文大辭典索引", 8},
    {u"Unicode", 5},         {u"中文大辭典部首", 0},  {u"六書", 2},              {u"解形", 24},
    {u"解形二", 24},         {u"重複", 0},
};

// Row i: a one-character glyph from the CJK block for the first 20,000 rows,
// a glyph with a private-use second character after them.
QString glyphOf(int i)
{
    // Row 20,001 gives 0x4E01 followed by 0xE001. Since i is below 100,000, i / 20000 is at most
    // 4, so no two rows get the same glyph.
    QString glyph(QChar(char16_t(0x4E00 + i % 20000)));
    if (i >= 20000)
        glyph += QChar(char16_t(0xE000 + i / 20000));
    return glyph;
}

Formula formulaOf(int i)
{
    // Row 3 gets kind 3 and the glyphs of rows 21 and 39; its kind agrees with kindCount's rule in
    // the header.
    return {i % kindCount, glyphOf((i * 7) % rowCount) + glyphOf((i * 13) % rowCount)};
}

QVariant fillValue(int row, int column)
{
    const int length = fillColumns[column].textLength;
    // Row 2, column 5 gives (62 + 5) % 1000 = 67.
    if (length == 0)
        return (row * 31 + column) % 1000;
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t(0x4E00 + (row * 17 + column * 5 + i * 3) % 20000));
    return text;
}

QString createScript()
{
    // These six columns come in the same order as the first six values in build.
    QString columns = QStringLiteral(
        "編號 INTEGER NOT NULL, 字形 TEXT, 字碼 TEXT, 字體 INTEGER NOT NULL, 連接符號 INTEGER, 部件序 TEXT");
    for (const Column &column : fillColumns)
        columns += QStringLiteral(", \"%1\" %2").arg(QString::fromUtf16(column.name),
                                                     QLatin1String(column.textLength ? "TEXT" : "INTEGER"));
    return QStringLiteral("CREATE TABLE 檢字表 (") + columns
           + QStringLiteral(");"
                            "CREATE UNIQUE INDEX \"檢字表.編號\" ON 檢字表 (編號);"
                            "CREATE INDEX \"檢字表.字形\" ON 檢字表 (字形);"
                            "CREATE INDEX \"檢字表.構字式\" ON 檢字表 (連接符號, 部件序);");
}

std::vector<int> shuffledRows(int count)
{
    // The fixed seed picks the same rows in every run and for both key lists. Rows are drawn with
    // replacement, so a row can repeat.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> row(0, rowCount - 1);
    std::vector<int> rows(count);
    std::generate(rows.begin(), rows.end(), [&] { return row(random); });
    return rows;
}

void build(const std::filesystem::path &file)
{
    // 6 + 38 fill columns = 44, one "?" placeholder per column.
    constexpr int columnCount = 6 + int(std::size(fillColumns));
    dao::DatabaseWriter writer(file);
    writer.Execute(createScript());
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), columnCount);
    const QString insert = QStringLiteral("INSERT INTO 檢字表 VALUES (%1)").arg(placeholders.join(u','));
    for (int i = 0; i < rowCount; ++i) {
        const Formula formula = formulaOf(i);
        // 編號 is 1-based, 字碼 stays NULL, and 字體 cycles through 0..20.
        QVariantList values = {i + 1, glyphOf(i), QVariant(), i % 21, formula.kind, formula.sequence};
        for (int column = 0; column < int(std::size(fillColumns)); ++column)
            values.append(fillValue(i, column));
        writer.Execute(insert, values);
    }
    writer.Finish();
}

} // namespace

const std::filesystem::path &path()
{
    // The folder is static, so it outlives every caller. The lambda runs on the first call only,
    // and later calls return the same built file.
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

QStringList attributeFields()
{
    // Order matters: callers take the first N fields, so N = 1 reads only 編號.
    return {QStringLiteral("編號"), QStringLiteral("字體"),     QStringLiteral("字形"),     QStringLiteral("字碼"),
            QStringLiteral("筆畫"), QStringLiteral("部首"),     QStringLiteral("部首筆畫"), QStringLiteral("注音"),
            QStringLiteral("BIG5"), QStringLiteral("倉頡"),     QStringLiteral("遠東漢語大字典"),
            QStringLiteral("組字字數"), QStringLiteral("組字字數二"), QStringLiteral("連接符號"),
            QStringLiteral("部件序")};
}

} // namespace glyphtable
