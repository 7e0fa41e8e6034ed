// Seeks and walks through the layer on the glyph table. A caller reads one
// field after a Seek (a lookup of 編號), or the 15 fields that the main
// window shows; BareSqliteBenchmark gives the baselines.
#include "GlyphTableFile.h"

#include "DBEngine.h"
#include "Database.h"
#include "Recordset.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int keyCount = 4096;
// Rows read per walk: the first found by a Seek and the ones after it.
constexpr int walkLength = 16;

class GlyphRecordset
{
public:
    GlyphRecordset(const QString &index, int fieldCount)
        : m_database(dao::DBEngine().OpenDatabase(glyphtable::path()))
        , m_recordset(m_database->OpenRecordset(QStringLiteral("檢字表")))
        , m_fields(glyphtable::attributeFields().first(fieldCount))
    {
        m_recordset->setIndex(index);
    }

    dao::Recordset &operator*() const { return *m_recordset; }
    dao::Recordset *operator->() const { return m_recordset.get(); }

    void readFields() const
    {
        for (const QString &field : m_fields)
            benchmark::DoNotOptimize(m_recordset->Fields(field));
    }

private:
    std::shared_ptr<dao::Database> m_database;
    std::shared_ptr<dao::Recordset> m_recordset;
    QStringList m_fields;
};

const QString equal = QStringLiteral("=");

void BM_DaoSeekGlyph(benchmark::State &state, int fieldCount)
{
    const GlyphRecordset glyphs(QStringLiteral("字形"), fieldCount);
    const std::vector<QString> keys = glyphtable::glyphKeys(keyCount);
    size_t next = 0;
    for (auto _ : state) {
        glyphs->Seek(equal, keys[next++ % keys.size()]);
        glyphs.readFields();
    }
}
BENCHMARK_CAPTURE(BM_DaoSeekGlyph, one_field, 1);
BENCHMARK_CAPTURE(BM_DaoSeekGlyph, fifteen_fields, 15);

void BM_DaoSeekFormula(benchmark::State &state, int fieldCount)
{
    const GlyphRecordset glyphs(QStringLiteral("構字式"), fieldCount);
    const std::vector<glyphtable::Formula> keys = glyphtable::formulaKeys(keyCount);
    size_t next = 0;
    for (auto _ : state) {
        const glyphtable::Formula &key = keys[next++ % keys.size()];
        glyphs->Seek(equal, key.kind, key.sequence);
        glyphs.readFields();
    }
}
BENCHMARK_CAPTURE(BM_DaoSeekFormula, one_field, 1);
BENCHMARK_CAPTURE(BM_DaoSeekFormula, fifteen_fields, 15);

// A Seek on the formula kind alone, then MoveNext among the rows of that
// kind, reading fields on every row: the walk over equal keys with which the
// formula analysis collects similar glyphs. Time per row.
void BM_DaoWalkKind(benchmark::State &state, int fieldCount)
{
    const GlyphRecordset glyphs(QStringLiteral("構字式"), fieldCount);
    int kind = 0;
    for (auto _ : state) {
        glyphs->Seek(equal, kind++ % glyphtable::kindCount);
        glyphs.readFields();
        for (int row = 1; row < walkLength; ++row) {
            glyphs->MoveNext();
            glyphs.readFields();
        }
    }
    state.SetItemsProcessed(state.iterations() * walkLength);
}
BENCHMARK_CAPTURE(BM_DaoWalkKind, one_field, 1);
BENCHMARK_CAPTURE(BM_DaoWalkKind, fifteen_fields, 15);

// MoveFirst, then MoveNext through the whole table, in the order of the
// index 字形 or, with no index, in insertion order. Time per row.
void BM_DaoWalkTable(benchmark::State &state, const char16_t *index, int fieldCount)
{
    const GlyphRecordset glyphs(QString::fromUtf16(index), fieldCount);
    glyphs->MoveFirst();
    for (auto _ : state) {
        if (glyphs->Eof())
            glyphs->MoveFirst();
        glyphs.readFields();
        glyphs->MoveNext();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_DaoWalkTable, by_glyph_one_field, u"字形", 1);
BENCHMARK_CAPTURE(BM_DaoWalkTable, by_glyph_fifteen_fields, u"字形", 15);
BENCHMARK_CAPTURE(BM_DaoWalkTable, unindexed_one_field, u"", 1);
BENCHMARK_CAPTURE(BM_DaoWalkTable, unindexed_fifteen_fields, u"", 15);

} // namespace
