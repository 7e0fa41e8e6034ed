// The conversion of Jet files and the start on a converted one.
//
// Converting = reading through libmdb (in a child process) + building the
// SQLite copy + passing it back + writing it to the cache. No Jet file of
// glyph-database size is at hand (libmdb cannot write one), so the parts are
// measured apart: the whole conversion of each test file; libmdb's reading of
// them alone (values per second); the SQLite side with 100,000 rows of the
// glyph table's width, built in a child process and passed back as the
// conversion does. A 50 MB glyph database is about 100,000 such rows.
//
// The start on an unchanged Jet file (its copy cached) is measured against
// the same SQLite file opened as a native one.
#include "ChildProcess.h"
#include "DBEngine.h"
#include "Database.h"
#include "DatabaseImageBuilder.h"
#include "JetHeader.h"
#include "JetReader.h"
#include "Recordset.h"
#include "TableDefinition.h"
#include "TableSink.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Type = dao::TableDefinition::Type;

std::filesystem::path testFile(const char *name)
{
    return std::filesystem::path(GLYPHKEEP_JET_TEST_FILES) / name;
}

qint64 sizeOf(const std::filesystem::path &file)
{
    return qint64(std::filesystem::file_size(file));
}

// Counts what the reader passes on.
class CountingSink final : public dao::TableSink
{
public:
    void beginTable(const dao::TableDefinition &table) override { m_fields = qint64(table.fields.size()); }
    void addRow(std::span<const QVariant> values) override
    {
        benchmark::DoNotOptimize(values.data());
        ++rows;
        this->values += m_fields;
    }
    void endTable() override {}

    qint64 rows = 0;
    qint64 values = 0;

private:
    qint64 m_fields = 0;
};

qint64 rowsOf(const std::filesystem::path &jetFile)
{
    CountingSink counter;
    dao::JetReader(jetFile, dao::JetHeader::read(jetFile)->version()).read(counter, [] {});
    return counter.rows;
}

// OpenDatabase on a Jet file whose copy is not cached: the whole conversion.
void BM_ConvertTestFile(benchmark::State &state, const char *name)
{
    const std::filesystem::path jetFile = testFile(name);
    QTemporaryDir folder;
    int run = 0;
    for (auto _ : state) {
        dao::DBEngine engine(QDir(folder.path()).filePath(QString::number(run++)).toStdString());
        engine.OpenDatabase(jetFile)->Close();
    }
    const qint64 rows = rowsOf(jetFile);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(state.iterations() * sizeOf(jetFile));
}
// The work is in a child process: rates are per second of real time.
BENCHMARK_CAPTURE(BM_ConvertTestFile, largest_indexTestV2000, "indexTestV2000.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertTestFile, most_rows_compIndexTestV2000, "compIndexTestV2000.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertTestFile, jet3_testV1997, "testV1997.mdb")->Unit(benchmark::kMillisecond)->UseRealTime();

// libmdb's side alone, in this process: values (rows x fields) per second.
void BM_ReadTestFile(benchmark::State &state, const char *name, dao::JetHeader::Version version)
{
    const std::filesystem::path jetFile = testFile(name);
    CountingSink counter;
    for (auto _ : state)
        dao::JetReader(jetFile, version).read(counter, [] {});
    state.counters["rows/s"] = benchmark::Counter(double(counter.rows), benchmark::Counter::kIsRate);
    state.counters["values/s"] = benchmark::Counter(double(counter.values), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * sizeOf(jetFile));
}
BENCHMARK_CAPTURE(BM_ReadTestFile, compIndexTestV2000, "compIndexTestV2000.mdb", dao::JetHeader::Version::Jet4);
BENCHMARK_CAPTURE(BM_ReadTestFile, testUnicodeCompV2003, "testUnicodeCompV2003.mdb",
                  dao::JetHeader::Version::Jet4);
BENCHMARK_CAPTURE(BM_ReadTestFile, indexTestV1997, "indexTestV1997.mdb", dao::JetHeader::Version::Jet3);

// The fields of the main database's 檢字表: 44, as numbers and short texts.
struct GlyphField {
    const char16_t *name;
    Type type;
};

constexpr GlyphField glyphFields[] = {
    {u"編號", Type::Integer},        {u"字形", Type::Text},           {u"字碼", Type::Text},
    {u"字體", Type::Integer},        {u"連接符號", Type::Integer},    {u"部件序", Type::Text},
    {u"部件序二", Type::Text},       {u"字根序", Type::Text},         {u"字根序二", Type::Text},
    {u"字根組", Type::Text},         {u"字根組二", Type::Text},       {u"筆畫", Type::Integer},
    {u"部首筆畫", Type::Integer},    {u"部首", Type::Integer},        {u"注音", Type::Text},
    {u"BIG5", Type::Text},           {u"倉頡", Type::Text},           {u"遠東漢語大字典", Type::Text},
    {u"組字字數", Type::Integer},    {u"組字字數二", Type::Integer},  {u"組字字數(常用字)", Type::Integer},
    {u"組字字數(Big5)", Type::Integer}, {u"組字字數(簡化字)", Type::Integer},
    {u"組字字數(漢語大字典)", Type::Integer}, {u"常用字", Type::Integer}, {u"簡化字", Type::Integer},
    {u"漢語大字典", Type::Integer},  {u"部首筆畫排序", Type::Integer}, {u"六書", Type::Text},
    {u"解形", Type::Text},           {u"解形二", Type::Text},         {u"重複", Type::Integer},
    {u"小篆編號", Type::Integer},    {u"金文編號", Type::Integer},    {u"甲骨文編號", Type::Integer},
    {u"楚系文字編號", Type::Integer}, {u"小篆", Type::Text},          {u"金文", Type::Text},
    {u"甲骨文", Type::Text},         {u"楚系文字", Type::Text},       {u"建宏漢語大字典", Type::Text},
    {u"中文大辭典索引", Type::Text}, {u"Unicode", Type::Text},        {u"中文大辭典部首", Type::Integer},
};

dao::TableDefinition glyphTable()
{
    dao::TableDefinition table{QStringLiteral("檢字表"), {}, {}};
    for (const GlyphField &field : glyphFields)
        table.fields.push_back({QString::fromUtf16(field.name), field.type});
    const auto index = [](const char16_t *name, std::initializer_list<const char16_t *> keys, bool unique) {
        dao::TableDefinition::Index result{QString::fromUtf16(name), {}, unique};
        for (const char16_t *key : keys)
            result.keys.push_back({QString::fromUtf16(key), false});
        return result;
    };
    table.indexes = {index(u"編號", {u"編號"}, true),         index(u"字形", {u"字形"}, false),
                     index(u"構字式", {u"連接符號", u"部件序"}, false), index(u"字根序", {u"字根序"}, false),
                     index(u"字根序二", {u"字根序二"}, false), index(u"字根組", {u"字根組"}, false),
                     index(u"字根組二", {u"字根組二"}, false)};
    return table;
}

// Row n: numbers from n, texts of one to eight characters from the CJK block.
std::vector<QVariant> glyphRow(int n)
{
    std::vector<QVariant> row;
    row.reserve(std::size(glyphFields));
    int field = 0;
    for (const GlyphField &glyphField : glyphFields) {
        ++field;
        if (glyphField.type == Type::Integer) {
            row.emplace_back(qlonglong(n * 7 + field));
            continue;
        }
        QString text;
        for (int c = 0; c < 1 + (n + field) % 8; ++c)
            text.append(QChar(char16_t(0x4E00 + (n * 31 + field * 17 + c * 101) % 20000)));
        row.emplace_back(text);
    }
    return row;
}

QByteArray buildGlyphImage(int rowCount, const std::function<void()> &heartbeat)
{
    dao::DatabaseImageBuilder builder;
    builder.beginTable(glyphTable());
    for (int n = 0; n < rowCount; ++n) {
        builder.addRow(glyphRow(n));
        if (n % 256 == 0)
            heartbeat();
    }
    builder.endTable();
    return builder.image();
}

constexpr int glyphRowCount = 100'000;

// The SQLite side of converting a 100,000-row glyph table: rows made,
// inserted, indexed, serialized in a child process and passed back.
void BM_BuildGlyphTableInChild(benchmark::State &state)
{
    qint64 imageSize = 0;
    for (auto _ : state) {
        const QByteArray image = dao::runInChildProcess(
            [](const std::function<void()> &heartbeat) { return buildGlyphImage(glyphRowCount, heartbeat); }, 60s);
        imageSize = image.size();
    }
    state.counters["rows/s"] = benchmark::Counter(glyphRowCount, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["image MB"] = double(imageSize) / 1e6;
}
BENCHMARK(BM_BuildGlyphTableInChild)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Writing that copy into the cache folder as the cache does: a temporary
// file, synced, renamed.
void BM_SaveGlyphCopy(benchmark::State &state)
{
    const QByteArray image = buildGlyphImage(glyphRowCount, [] {});
    QTemporaryDir folder;
    for (auto _ : state) {
        QSaveFile file(folder.filePath(QStringLiteral("copy.sqlite")));
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit())
            state.SkipWithError("cannot write the copy");
    }
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_SaveGlyphCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A Jet file whose copy is cached, and the copy itself as a native file.
class StartFiles
{
public:
    StartFiles()
        : m_engine(std::filesystem::path(m_folder.filePath(QStringLiteral("cache")).toStdString()))
    {
        QFile::copy(QString::fromStdString(testFile("compIndexTestV2000.mdb").string()), jetFile());
        m_engine.OpenDatabase(jetFile().toStdString())->Close();
        const QDir cache(m_folder.filePath(QStringLiteral("cache")));
        QFile::copy(cache.filePath(cache.entryList(QDir::Files).value(0)), nativeFile());
    }

    QString jetFile() const { return m_folder.filePath(QStringLiteral("gkpseal.mdb")); }
    QString nativeFile() const { return m_folder.filePath(QStringLiteral("glyphkeep.mdb")); }
    const dao::DBEngine &engine() const { return m_engine; }

private:
    QTemporaryDir m_folder;
    dao::DBEngine m_engine;
};

void BM_OpenDatabase(benchmark::State &state, bool jet)
{
    const StartFiles files;
    const std::filesystem::path file = (jet ? files.jetFile() : files.nativeFile()).toStdString();
    for (auto _ : state)
        files.engine().OpenDatabase(file)->Close();
}
BENCHMARK_CAPTURE(BM_OpenDatabase, native_sqlite_file, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenDatabase, cached_jet_file, true)->Unit(benchmark::kMicrosecond);

} // namespace
