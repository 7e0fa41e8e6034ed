#include "Connection.h"

#include "AsciiCase.h"
#include "CandidateRowsTable.h"
#include "CharacterIndexStore.h"
#include "FieldNames.h"
#include "JetError.h"
#include "Recordset.h"
#include "SqlFunctions.h"
#include "SqlName.h"
#include "Statement.h"
#include "TableScans.h"

#include <sqlite3.h>

#include <utility>

namespace dao {

namespace {

QString text(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

} // namespace

Connection::Connection(const std::filesystem::path &path, FileReading reading)
    : Connection(path, path, reading)
{
}

Connection::Connection(const std::filesystem::path &path, const std::filesystem::path &shownFile, FileReading reading)
    : m_fileName(text(shownFile))
    , m_openedFile(path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw jetError(JetError::FileNotFound, path);
    m_handle = openSqlite(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    start(reading);
    checkIsDatabase(path);
}

Connection::Connection(SqliteHandle handle, const std::filesystem::path &shownFile)
    : m_fileName(text(shownFile))
    , m_handle(std::move(handle))
{
    start(FileReading::Paged); // held in memory: nothing to map
}

void Connection::start(FileReading reading)
{
    registerJetFunctions(m_handle.get());
    m_characterIndexes = std::make_unique<CharacterIndexStore>(m_handle.get());
    registerCandidateRowsTable(m_handle.get(), m_characterIndexes.get());
    // The file is only read: mapping it spares a copy of every page read.
    if (reading == FileReading::Mapped)
        executeScript(m_handle.get(), QStringLiteral("PRAGMA mmap_size = 1073741824"));
    executeScript(m_handle.get(), QStringLiteral("BEGIN"));
}

Connection::~Connection()
{
    m_idleTables.clear();
}

// Reads the file's header, which also starts the read transaction. SQLite
// takes an empty file for an empty database; the engine does not. The
// transaction starts on a statement that needs no schema, so that the
// schema is read inside it, not under a lock of its own taken and dropped
// before the transaction takes one again.
void Connection::checkIsDatabase(const std::filesystem::path &path)
{
    try {
        Statement(m_handle.get(), QStringLiteral("PRAGMA schema_version")).step();
        Statement pageCount(m_handle.get(), QStringLiteral("PRAGMA page_count"));
        if (pageCount.step() && pageCount.columnInt64(0) > 0)
            return;
    } catch (const EngineError &error) {
        if (error.Number() != SQLITE_NOTADB)
            throw;
    }
    throw jetError(JetError::UnrecognizedFormat, path);
}

void Connection::track(const std::shared_ptr<Recordset> &recordset)
{
    std::erase_if(m_recordsets, [](const std::weak_ptr<Recordset> &r) { return r.expired(); });
    m_recordsets.push_back(recordset);
}

void Connection::close()
{
    for (const std::weak_ptr<Recordset> &tracked : std::exchange(m_recordsets, {})) {
        if (const auto recordset = tracked.lock())
            recordset->Close();
    }
    m_idleTables.clear();
    m_findTable.reset();
    m_idleStatements.clear();
    m_idleCount = 0;
    m_handle.reset();
    m_characterIndexes.reset();
}

QString Connection::tableName(const QString &name)
{
    if (const auto known = m_tableNames.find(name); known != m_tableNames.end())
        return known->second;
    if (!m_findTable)
        m_findTable = std::make_unique<Statement>(
            handle(), QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    m_findTable->bind(1, name);
    const bool found = m_findTable->step();
    const QString stored = found ? m_findTable->column(0).toString() : QString();
    m_findTable->reset();
    if (!found)
        throw jetError(JetError::TableNotFound, name);
    m_tableNames.emplace(name, stored);
    return stored;
}

Connection::IndexKeys Connection::indexKeys(const QString &table, const QString &indexName)
{
    const QString key = table + QChar(0) + indexName;
    if (const auto known = m_indexKeys.find(key); known != m_indexKeys.end())
        return known->second;
    // The table's own indexes, then the keys of the one asked for: two
    // pragmas cost a fraction of one query that joins their tables.
    const QString wanted = foldAscii(table + u'.' + indexName);
    QString stored;
    IndexKeys keys;
    Statement indexes(handle(), QStringLiteral("PRAGMA index_list(") + quoteName(table) + u')');
    while (stored.isEmpty() && indexes.step()) {
        const QString name = indexes.column(1).toString();
        if (foldAscii(name) == wanted) {
            stored = name;
            keys.unique = indexes.columnInt64(2) != 0;
        }
    }
    bool expressionKey = false;
    if (!stored.isEmpty()) {
        Statement columns(handle(), QStringLiteral("PRAGMA index_info(") + quoteName(stored) + u')');
        while (columns.step()) {
            const QVariant column = columns.column(2);
            expressionKey = expressionKey || column.isNull();
            keys.columns.append(column.toString());
        }
    }
    if (keys.columns.isEmpty() || expressionKey)
        throw jetError(JetError::NotAnIndex, indexName);
    m_indexKeys.emplace(key, keys);
    return keys;
}

std::optional<TableColumns> Connection::tableColumns(const QString &name)
{
    const QString folded = foldAscii(name);
    if (const auto found = m_tableColumns.find(folded); found != m_tableColumns.end())
        return found->second;
    TableColumns table;
    try {
        table.table = tableName(name);
    } catch (const EngineError &) {
        return std::nullopt;
    }
    const Statement columns(handle(), QStringLiteral("SELECT * FROM ") + quoteName(table.table));
    for (int column = 0; column < columns.columnCount(); ++column)
        table.columns.append(columns.columnName(column));
    return m_tableColumns.emplace(folded, std::move(table)).first->second;
}

const FileState &Connection::fileState()
{
    if (!m_fileState)
        m_fileState = fileStateOf(m_openedFile);
    return *m_fileState;
}

void Connection::keepIndexesIn(const std::filesystem::path &folder)
{
    if (!m_characterIndexes || m_openedFile.empty())
        return;
    try {
        m_characterIndexes->keepIn(fileState(), folder);
    } catch (const EngineError &) {
        // A file that cannot be examined is indexed in memory.
    }
}

PooledStatement Connection::prepareQuery(const QString &sql, const QVariantList &params)
{
    const auto narrowed = narrowLikes(sql, params, [this](const QString &table) { return tableColumns(table); });
    if (narrowed) {
        try {
            return statement(*narrowed);
        } catch (const EngineError &) {
            // The text as written gives the error, or runs unnarrowed.
        }
    }
    return statement(sql);
}

PooledStatement Connection::statement(const QString &sql)
{
    if (const auto idle = m_idleStatements.find(sql); idle != m_idleStatements.end() && !idle->second.empty()) {
        std::unique_ptr<Statement> kept = std::move(idle->second.back());
        idle->second.pop_back();
        --m_idleCount;
        return PooledStatement(kept.release(), StatementReturn{this});
    }
    return PooledStatement(new Statement(handle(), sql), StatementReturn{this});
}

// Kept up to a bound: the statements of a program's recordsets are few, and a
// text made for one query alone is not worth keeping for ever.
void Connection::giveBack(Statement *statement)
{
    constexpr int maxIdle = 256;
    std::unique_ptr<Statement> owned(statement);
    if (!m_handle || m_idleCount >= maxIdle)
        return;
    owned->reset();
    const QString &text = owned->text();
    m_idleStatements[text].push_back(std::move(owned));
    ++m_idleCount;
}

std::shared_ptr<const FieldNames> Connection::tableFields(const QString &quotedTable)
{
    std::shared_ptr<const FieldNames> &fields = m_tableFields[quotedTable];
    if (fields)
        return fields;
    // "*" stands for every column but the hidden ones (hidden 1; the
    // generated columns, 2 and 3, are read with the others). A pragma on the
    // table costs less than preparing a statement that reads them all.
    Statement columns(handle(), QStringLiteral("PRAGMA table_xinfo(") + quotedTable + u')');
    QStringList names;
    while (columns.step())
        if (columns.columnInt64(6) != 1)
            names.append(columns.column(1).toString());
    fields = std::make_shared<const FieldNames>(std::move(names));
    return fields;
}

std::unique_ptr<TableScans> Connection::takeTableScans(const QString &quotedTable)
{
    const auto kept = m_idleTables.find(quotedTable);
    if (kept == m_idleTables.end())
        return nullptr;
    std::unique_ptr<TableScans> scans = std::move(kept->second);
    m_idleTables.erase(kept);
    return scans;
}

void Connection::keepTableScans(const QString &quotedTable, std::unique_ptr<TableScans> scans)
{
    if (m_handle)
        m_idleTables.try_emplace(quotedTable, std::move(scans));
}

void StatementReturn::operator()(Statement *statement) const
{
    if (connection)
        connection->giveBack(statement);
    else
        delete statement;
}

} // namespace dao
