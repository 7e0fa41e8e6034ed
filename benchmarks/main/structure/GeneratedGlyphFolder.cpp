/*
 * Builds and caches, per glyph count, a temporary folder whose glyphkeep.mdb holds the base rows
 * plus generated 檢字表 rows. The SQL script makes one two-component glyph per number, skipping
 * glyphs that are themselves components. It then adds one row per component numbered from
 * 2,000,001 and the matching 字根 rows. benchmarkProgramFolder() uses a folder named in the
 * environment, or else the 13,000-glyph one.
 */
#include "GeneratedGlyphFolder.h"

#include "FixtureDatabases.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Glyph i (1 to the count asked for) is U+4E00 + i, skipping the components themselves,
// followed from i = 20,000 on by a private-use character that tells the
// thousands apart; its components are the (i mod 30)th and the (i div 30 mod
// 30)th.
const QString generatedRows = uR"sql(
DELETE FROM 檢字表;
WITH RECURSIVE
    components(list) AS (SELECT '口木氵日月土人心火水金女子山手目田禾竹糸言貝車門雨食馬魚鳥石'),
    n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1),
    glyph(i, text, sequence) AS (
        SELECT i, char(19968 + i % 20000) || (CASE WHEN i < 20000 THEN '' ELSE char(57344 + i / 20000) END),
               substr(list, i % 30 + 1, 1) || substr(list, i / 30 % 30 + 1, 1)
        FROM n, components)
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 部件序二, 字根序, 字根序二, 字根組, 字根組二,
                    組字字數, 常用字, 部首筆畫排序)
SELECT i, text, 0, 1 + i % 3, sequence, sequence, sequence, sequence, sequence, sequence, i % 7 % 5, i % 2, i % 2000
FROM glyph, components
WHERE instr(list, text) = 0;

WITH RECURSIVE
    components(list) AS (SELECT '口木氵日月土人心火水金女子山手目田禾竹糸言貝車門雨食馬魚鳥石'),
    n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 部件序二, 字根序, 字根序二, 字根組, 字根組二,
                    組字字數, 常用字, 部首筆畫排序)
SELECT 2000000 + i, substr(list, i, 1), 0, 0, substr(list, i, 1), substr(list, i, 1), substr(list, i, 1),
       substr(list, i, 1), substr(list, i, 1), substr(list, i, 1), 500, 1, i
FROM n, components;

INSERT INTO 字根 (字形, 編號)
SELECT 字形, 編號 - 2000000 FROM 檢字表 WHERE 編號 > 2000000;
)sql"_s;

} // namespace

std::filesystem::path generatedGlyphFolder(int glyphCount)
{
    // Each folder lives until the process exits, so asking again for the same count reuses it
    // without rebuilding.
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    // operator[] inserts a null pointer on the first request for a count, which the check below
    // detects.
    std::unique_ptr<QTemporaryDir> &dir = folders[glyphCount];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        // The base rows and the generated script, with %1 replaced by the count, become
        // glyphkeep.mdb's content.
        fixtures::buildDatabases(dir->path().toStdU16String(),
                                 {{u"glyphkeep.mdb"_s,
                                   fixtures::fixtureText(u"rows/base-main.sql"_s) + generatedRows.arg(glyphCount)}});
    }
    return dir->path().toStdU16String();
}

std::filesystem::path benchmarkProgramFolder()
{
    // A non-empty GLYPHKEEP_BENCH_FOLDER is taken as given, and nothing is generated.
    if (const QByteArray given = qgetenv("GLYPHKEEP_BENCH_FOLDER"); !given.isEmpty())
        return std::filesystem::path(given.toStdString());
    return generatedGlyphFolder(13000);
}
