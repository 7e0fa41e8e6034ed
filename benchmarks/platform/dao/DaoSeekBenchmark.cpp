#include "GlyphTableFile.h"

#include "DBEngine.h"
#include "Database.h"
#include "Recordset.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int keyCount = 4096;

void BM_DaoSeekGlyph(benchmark::State &state)
{
    const auto database = dao::DBEngine().OpenDatabase(glyphtable::path());
    const auto glyphs = database->OpenRecordset(QStringLiteral("檢字表"));
    glyphs->setIndex(QStringLiteral("字形"));
    const std::vector<QString> keys = glyphtable::glyphKeys(keyCount);
    const QString equal = QStringLiteral("=");
    const QString field = QStringLiteral("編號");
    size_t next = 0;
    for (auto _ : state) {
        glyphs->Seek(equal, keys[next++ % keys.size()]);
        benchmark::DoNotOptimize(glyphs->Fields(field));
    }
}
BENCHMARK(BM_DaoSeekGlyph);

void BM_DaoSeekFormula(benchmark::State &state)
{
    const auto database = dao::DBEngine().OpenDatabase(glyphtable::path());
    const auto glyphs = database->OpenRecordset(QStringLiteral("檢字表"));
    glyphs->setIndex(QStringLiteral("構字式"));
    const std::vector<glyphtable::Formula> keys = glyphtable::formulaKeys(keyCount);
    const QString equal = QStringLiteral("=");
    const QString field = QStringLiteral("編號");
    size_t next = 0;
    for (auto _ : state) {
        const glyphtable::Formula &key = keys[next++ % keys.size()];
        glyphs->Seek(equal, key.kind, key.sequence);
        benchmark::DoNotOptimize(glyphs->Fields(field));
    }
}
BENCHMARK(BM_DaoSeekFormula);

} // namespace
