/*
 * Replays the formula analysis' SQLite searches straight through the C API, as a benchmark
 * reference. The constructor opens the connection, prepares every statement once and works out all
 * keys up front with the analysis' own helpers, so run() only binds, steps and resets. run() tries
 * the exact formula, then one 字形 search per character, then the four derived keys in order. Before
 * each derived key it makes the per-character lookups in 異寫字根 and 字根, and it stops at the first
 * search that yields rows.
 */
#include "BareFormulaAnalysis.h"

#include "FormulaAnalysis.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    // Length -1 makes SQLite read the SQL up to its terminating NUL.
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return statement;
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // The length is in bytes, two per UTF-16 unit. SQLITE_STATIC means SQLite does not copy the
    // text, so the QString must stay alive while the statement steps; rows() steps before its key
    // goes out of scope.
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

// Reads every column of the current row, text as its UTF-8 bytes and numbers
// by their value; the first column's value.
qint64 readRow(sqlite3_stmt *statement)
{
    // Every column is fetched, not only the first, so the cost of reading what the analysis reads
    // is counted; DoNotOptimize keeps the compiler from dropping the reads.
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, column));
        } else {
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, column));
        }
    }
    return sqlite3_column_int64(statement, 0);
}

} // namespace

BareFormulaAnalysis::BareFormulaAnalysis(const std::filesystem::path &file, SharedState &state,
                                         const QString &typedText)
{
    sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The SELECT makes the deferred BEGIN take its read lock and loads the schema before any timed
    // run. The transaction stays open for the object's lifetime.
    sqlite3_exec(m_db, "PRAGMA mmap_size = 1073741824; BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                 nullptr);
    // Two parameters: run() binds the kind to the first, and rows() binds the key to the last,
    // 部件序.
    m_formula = prepare(m_db, "SELECT 編號, 字形, 字體, 連接符號, 部件序 FROM 檢字表"
                              " WHERE 連接符號 = ? AND 部件序 = ? ORDER BY rowid");
    m_glyph = prepare(m_db, "SELECT 字體, 字形, 連接符號, 字根序 FROM 檢字表 WHERE 字形 = ? ORDER BY rowid");
    const char *derived[] = {
        "SELECT 編號, 字形, 字體, 連接符號, 部件序 FROM 檢字表 WHERE 字根序 = ? ORDER BY rowid",
        "SELECT 編號, 字形, 字體, 連接符號, 部件序 FROM 檢字表 WHERE 字根序二 = ? ORDER BY rowid",
        "SELECT 編號, 字形, 字體, 連接符號, 部件序 FROM 檢字表 WHERE 字根組 = ? ORDER BY rowid",
        "SELECT 編號, 字形, 字體, 連接符號, 部件序 FROM 檢字表 WHERE 字根組二 = ? ORDER BY rowid",
    };
    // The four derived statements sit in the same order as the steps table in run(), which indexes
    // m_derived by step.
    for (int i = 0; i < 4; ++i)
        m_derived[i] = prepare(m_db, derived[i]);
    m_altForm = prepare(m_db, "SELECT 異寫 FROM 異寫字根 WHERE 字根 = ? ORDER BY rowid");
    m_componentNumber = prepare(m_db, "SELECT 編號 FROM 字根 WHERE 字形 = ? ORDER BY rowid");

    // Keys are computed once here, so run() measures only the database work.
    const FormulaKey formula = FormulaKeyOf(state, typedText);
    m_kind = formula.kind;
    m_key = formula.key;
    m_roots = RootSequence(state, m_key);
    m_variantRoots = VariantWrittenRoots(state, m_roots);
    m_componentSet = ComponentSet(state, m_roots);
    m_variantSetInput = VariantWrittenRoots(state, m_componentSet);
    m_variantSet = VariantComponentSet(state, m_componentSet);
}

BareFormulaAnalysis::~BareFormulaAnalysis()
{
    for (sqlite3_stmt *statement : {m_formula, m_glyph, m_altForm, m_componentNumber})
        sqlite3_finalize(statement);
    for (sqlite3_stmt *statement : m_derived)
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

qint64 BareFormulaAnalysis::rows(sqlite3_stmt *statement, const QString &key, bool firstOnly)
{
    // The key goes to the last parameter, which is the only one for every statement but m_formula.
    bindText(statement, sqlite3_bind_parameter_count(statement), key);
    // Example: rows with 編號 5 then 9 give 9, or 5 with firstOnly; -1 means no row.
    qint64 last = -1;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        last = readRow(statement);
        if (firstOnly)
            break;
    }
    // Resetting lets run() step the statement again; the bindings persist until the next bind.
    sqlite3_reset(statement);
    return last;
}

void BareFormulaAnalysis::characters(sqlite3_stmt *statement, const QString &text)
{
    // The m_glyph search reads every row of each character; the other statements read only each
    // character's first row.
    for (const QChar c : text)
        rows(statement, QString(c), statement != m_glyph);
}

qint64 BareFormulaAnalysis::run()
{
    sqlite3_bind_int(m_formula, 1, m_kind);
    if (const qint64 found = rows(m_formula, m_key); found >= 0)
        return found;
    characters(m_glyph, m_key);
    // The derived keys in the analysis' order, each after the searches that
    // build it: variant forms in 異寫字根, component numbers in 字根.
    const QString none;
    // For each stage, altForms is looked up character by character in 異寫字根 and componentNumbers in
    // 字根. For example, the last stage looks up the component set's variants and the numbers of
    // m_variantSetInput.
    const struct {
        const QString *key;
        const QString *altForms;
        const QString *componentNumbers;
    } steps[] = {
        {&m_roots, &none, &none},
        {&m_variantRoots, &m_roots, &none},
        {&m_componentSet, &none, &m_roots},
        {&m_variantSet, &m_componentSet, &m_variantSetInput},
    };
    for (int i = 0; i < 4; ++i) {
        characters(m_altForm, *steps[i].altForms);
        characters(m_componentNumber, *steps[i].componentNumbers);
        // An empty key skips only its search; the lookups above have already run.
        if (steps[i].key->isEmpty())
            continue;
        if (const qint64 found = rows(m_derived[i], *steps[i].key); found >= 0)
            return found;
    }
    return -1;
}
