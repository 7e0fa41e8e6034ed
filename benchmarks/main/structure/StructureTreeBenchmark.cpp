// The structure tree of ten glyphs with deep structures, each loaded through
// 載入字形 and then opened row by row until every row is expanded. The
// counter "glyph" is the time per glyph.
//
// The program folder is the one in GLYPHKEEP_BENCH_FOLDER (the ten glyphs
// are then those with the longest component sequences), or else a generated
// one: ten base components and six levels of ten glyphs, each glyph made of
// three glyphs of the level below, so that each of the ten top glyphs opens
// onto 1,093 rows.
#include "FixtureDatabases.h"
#include "Recordset.h"
#include "SharedState.h"
#include "StructureWindows.h"
#include "TList.h"
#include "TreeWindowEvents.h"
#include "frm字形結構.h"
#include "mdi漢字字形.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int glyphCount = 10;
constexpr int levels = 6;
constexpr int partsPerGlyph = 3;

struct Glyph {
    qint32 number;
    QString text;
};

// Level 0 holds the base components, level n the glyphs made of level n - 1.
QString glyphText(int level, int index)
{
    return QString(QChar(char16_t(0x4E00 + level * glyphCount + index)));
}

std::filesystem::path generatedFolder()
{
    static QTemporaryDir dir;
    QString rows = fixtures::fixtureText(u"rows/base-main.sql"_s) + u"DELETE FROM 檢字表;"_s;
    for (int level = 0; level <= levels; ++level) {
        for (int index = 0; index < glyphCount; ++index) {
            QString sequence;
            for (int part = 0; part < partsPerGlyph && level > 0; ++part)
                sequence += glyphText(level - 1, (index + part * 3) % glyphCount);
            if (level == 0)
                sequence = glyphText(0, index);
            rows += u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES (%1, '%2', 0, %3, '%4');"_s
                        .arg(level * glyphCount + index + 1)
                        .arg(glyphText(level, index))
                        .arg(level == 0 ? 0 : 2)
                        .arg(sequence);
        }
    }
    fixtures::buildDatabases(dir.path().toStdU16String(), {{u"glyphkeep.mdb"_s, rows}});
    return dir.path().toStdU16String();
}

std::filesystem::path programFolder()
{
    if (const QByteArray given = qgetenv("GLYPHKEEP_BENCH_FOLDER"); !given.isEmpty())
        return std::filesystem::path(given.toStdString());
    static const std::filesystem::path folder = generatedFolder();
    return folder;
}

// The composed glyphs with the longest component sequences, the later
// numbers first among equals (the generated top level comes last).
QList<Glyph> deepGlyphs(SharedState &state)
{
    QList<std::pair<qsizetype, Glyph>> found;
    dao::Recordset &glyphs = *state.mainGlyphRecordset;
    for (glyphs.MoveFirst(); !glyphs.Eof(); glyphs.MoveNext()) {
        if (glyphs.Fields(u"連接符號"_s).toInt() == 0 || glyphs.Fields(u"字形"_s).isNull())
            continue;
        found.append({glyphs.Fields(u"部件序"_s).toString().size(),
                      {glyphs.Fields(u"編號"_s).toInt(), glyphs.Fields(u"字形"_s).toString()}});
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second.number > b.second.number;
    });
    QList<Glyph> result;
    for (const auto &[length, glyph] : found.first(std::min<qsizetype>(glyphCount, found.size())))
        result.append(glyph);
    return result;
}

void BM_StructureTreeFullyOpened(benchmark::State &run)
{
    SharedState state;
    mdi漢字字形 main(state, programFolder());
    installStructureWindows(main);
    main.MDIForm_Load();
    main.openChildWindow(windowKind::structure);
    auto *window = main.mdiArea()->findChild<frm字形結構 *>(u"frm字形結構"_s);
    TList &tree = *window->findChild<TList *>(u"tree字形樹狀結構"_s);
    const QList<Glyph> glyphs = deepGlyphs(state);
    qint64 rows = 0;
    for (auto _ : run) {
        for (const Glyph &glyph : glyphs) {
            window->載入字形(u"標楷體"_s, glyph.text, glyph.number);
            for (int row = 0; row < tree.RowCount(); ++row) {
                TreeWindowEvents::OpenPlaceholder(tree, row, [&](int opened) {
                    window->載入使用字形(opened, tree.RowFontName(opened));
                });
                if (tree.ChildRowCount(row) > 0)
                    tree.setRowExpanded(row, true);
            }
            rows += tree.RowCount();
        }
    }
    run.counters["glyph"] = benchmark::Counter(double(glyphs.size()),
                                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    run.counters["rows/glyph"] = double(rows) / double(run.iterations() * std::max<qsizetype>(glyphs.size(), 1));
}
BENCHMARK(BM_StructureTreeFullyOpened)->Unit(benchmark::kMillisecond);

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
