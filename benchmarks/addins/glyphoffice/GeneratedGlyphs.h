#pragma once

#include "CandidateChooser.h"

#include <QString>

// What the conversion benchmarks share: a table of generated glyphs and a
// dialog that is never answered.
namespace generatedGlyphs {

// Glyph i (1 to `count`) is the formula of components U+4E00 + i / 100 and
// U+4E00 + i % 100 (joined by U+F6A4), its code and font number the SQL
// expressions in i given.
inline QString rows(int count, const QString &codeSql, const QString &fontSql)
{
    return QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序, 字根序二, 字根組二)
SELECT 1000 + i, NULL, %2, %3, 1,
       char(19968 + i / 100) || char(19968 + i % 100),
       char(19968 + i / 100) || char(19968 + i % 100),
       char(19968 + i / 100) || char(19968 + i % 100)
FROM n;)")
        .arg(count)
        .arg(codeSql, fontSql);
}

// The k-th formula of a text: every tenth (from the sixth) 木 U+F6A4 木, the
// standard character 林; every tenth (from the tenth) 月 U+F6A4 日, a missing
// formula; the others generated glyphs.
inline QString formula(int k, int count)
{
    const QChar join(0xF6A4);
    if (k % 10 == 5)
        return QStringLiteral("木") + join + QStringLiteral("木");
    if (k % 10 == 9)
        return QStringLiteral("月") + join + QStringLiteral("日");
    const int i = 1 + (k * 19) % count;
    return QString(QChar(char16_t(0x4E00 + i / 100))) + join + QChar(char16_t(0x4E00 + i % 100));
}

class NoChoice : public CandidateChooser {
public:
    CandidateChoice choose(const QString &, std::span<const Candidate>) override { return {}; }
};

} // namespace generatedGlyphs
