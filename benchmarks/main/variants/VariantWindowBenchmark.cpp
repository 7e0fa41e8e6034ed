// Each glyph window loading 20 glyphs that belong to large variant groups,
// one load per iteration. The program folder is GLYPHKEEP_BENCH_FOLDER when
// set (the default databases; glyph numbers 11 to 30 of the main database
// are loaded there), else a generated folder: 20 glyphs, each in 3 variant
// groups of 60 members and in a variant-component group of 60, among 20000
// filler rows of each table, with a counterpart in every ancient script.
#include "FixtureDatabases.h"
#include "GlyphWindowFrame.h"
#include "SharedState.h"
#include "TList.h"
#include "VariantWindows.h"
#include "mdi漢字字形.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 loadedGlyphs = 20;

// Glyphs 11 to 2010 (after the base rows), with the numbers 1 to 2000 in the
// scripts; glyph 10 + g (g 1 to 20) heads group g and is a variant in the
// groups 100 + g and 200 + g; every group has 60 members; groups above 1000
// are fillers.
const QString mainRows = uR"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 小篆編號, 金文編號, 甲骨文編號, 楚系文字編號, 漢語大字典, 部首,
                    遠東漢語大字典, Unicode, BIG5)
SELECT i + 10, char(19968 + i), char(19968 + i), 0, 1, i, i, i, i, 1, 1, '1-2-3', printf('%04X', 19968 + i), 'A440' FROM n;
WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 20),
     m(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM m WHERE j < 59)
INSERT INTO 異體字表 (組號, 形碼, 編號, 類別)
SELECT grp, CASE WHEN j = 0 THEN 1 ELSE j + 1 END, CASE WHEN j = 0 THEN head ELSE 110 + (grp * 7 + j) % 1900 END, 7
FROM (SELECT i AS grp, 10 + i AS head FROM g UNION ALL SELECT 100 + i, 31 + i FROM g UNION ALL SELECT 200 + i, 51 + i FROM g),
     m;
WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 20)
INSERT INTO 異體字表 (組號, 形碼, 編號, 類別) SELECT 100 + i, 70, 10 + i, 4 FROM g UNION ALL SELECT 200 + i, 70, 10 + i, 5 FROM g;
WITH RECURSIVE f(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM f WHERE i < 20000)
INSERT INTO 異體字表 (組號, 形碼, 編號, 類別) SELECT 1000 + i / 10, i % 10 + 1, 110 + i % 1900, 2 FROM f;
WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 20),
     m(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM m WHERE j < 59)
INSERT INTO 異體字根 (組號, 形碼, 編號) SELECT i, j + 1, CASE WHEN j = 0 THEN 10 + i ELSE 110 + (i * 7 + j) % 1900 END FROM g, m;
WITH RECURSIVE f(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM f WHERE i < 20000)
INSERT INTO 異體字根 (組號, 形碼, 編號) SELECT 1000 + i / 10, i % 10 + 1, 110 + i % 1900 FROM f;
INSERT INTO 康熙部首 (編號, 字形) VALUES (1, '一');
INSERT INTO 說文部首 (編號, 字形) VALUES (1, '一');
)sql"_s;

QString scriptRows(const QString &extraColumns, const QString &extraValues)
{
    return uR"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 楷書編號%1) SELECT i, NULL, char(57344 + i), 13, (i + 10)%2 FROM n;
)sql"_s.arg(extraColumns, extraValues);
}

std::filesystem::path programFolder()
{
    if (const QByteArray given = qgetenv("GLYPHKEEP_BENCH_FOLDER"); !given.isEmpty())
        return std::filesystem::path(given.toStdString());
    static QTemporaryDir dir;
    static const bool built = [] {
        fixtures::buildDatabases(
            dir.path().toStdU16String(),
            {{u"glyphkeep.mdb"_s, fixtures::fixtureText(u"rows/base-main.sql"_s) + mainRows},
             {u"gkpseal.mdb"_s, scriptRows(u", 字源, 部首, 卷, 詁林索引"_s, u", '說文', 1, '一上', '1-1'"_s)},
             {u"gkpbronz.mdb"_s, scriptRows(u", 集成器名, 金文編索引"_s, u", '鼎', '1-1-1'"_s)},
             {u"gkpjiagu.mdb"_s, scriptRows(u", 甲骨文字集釋"_s, u", '1-1'"_s)},
             {u"gkpchu.mdb"_s, scriptRows(u", 出處"_s, u", '包山'"_s)}});
        return true;
    }();
    (void)built;
    return dir.path().toStdU16String();
}

void BM_GlyphWindowLoad(benchmark::State &run, WindowKind kind)
{
    SharedState state;
    mdi漢字字形 main(state, programFolder());
    installVariantWindows(main);
    main.MDIForm_Load();
    for (const QString &item : {u"mnu_甲骨文選項"_s, u"mnu_金文選項"_s, u"mnu_楚系文字選項"_s, u"mnu_小篆選項"_s,
                                u"mnu_遠東漢語大字典選項"_s, u"mnu_說文解字詁林選項"_s, u"mnu_金文編選項"_s,
                                u"mnu_甲骨文字集釋選項"_s, u"mnu_楚系文字出處選項"_s, u"mnu_Unicode選項"_s,
                                u"mnu_Big5選項"_s})
        main.menuItem(item)->setChecked(true);
    main.openChildWindow(kind);
    auto *window = dynamic_cast<GlyphWindowFrame *>(main.loadedWindows().findByKind(kind));
    qint32 number = 0;
    for (auto _ : run) {
        number = number % loadedGlyphs + 1;
        window->載入字形(u"標楷體"_s, QString(QChar(19968 + number)), 10 + number);
    }
    run.counters["rows"] = benchmark::Counter(window->findChild<TList *>()->RowCount());
}
BENCHMARK_CAPTURE(BM_GlyphWindowLoad, variantTable, windowKind::variantTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyphWindowLoad, variantComponent, windowKind::variantComponent)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyphWindowLoad, evolution, windowKind::evolution)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyphWindowLoad, index, windowKind::index)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
