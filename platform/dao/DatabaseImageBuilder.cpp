/*
 * Builds a database image one table at a time through the TableSink calls. beginTable creates the
 * table and prepares its insert, addRow binds and inserts one row, and endTable drops the insert
 * and creates the table's indexes. image then commits the one transaction opened in the
 * constructor and serializes the result. Each table must be ended before the next begins and
 * before image is called. The progress callback stays installed on the connection for the
 * builder's whole life.
 */
#include "DatabaseImageBuilder.h"

#include "DatabaseImage.h"
#include "SqlName.h"
#include "Statement.h"

#include <QStringList>

#include <sqlite3.h>

namespace dao {
namespace {

QString declaredType(TableDefinition::Type type)
{
    switch (type) {
    case TableDefinition::Type::Integer:
        return QStringLiteral("INTEGER");
    case TableDefinition::Type::Real:
        return QStringLiteral("REAL");
    case TableDefinition::Type::Text:
        return QStringLiteral("TEXT");
    case TableDefinition::Type::Blob:
        return QStringLiteral("BLOB");
    }
    Q_UNREACHABLE();
}

QString createTableSql(const TableDefinition &table)
{
    QStringList fields;
    for (const TableDefinition::Field &field : table.fields)
        fields.append(quoteName(field.name) + u' ' + declaredType(field.type));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(table.name), fields.join(u", "));
}

QString insertSql(const TableDefinition &table)
{
    // One placeholder per field, so rows bind by position: three fields give VALUES (?, ?, ?).
    const QStringList placeholders(qsizetype(table.fields.size()), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoteName(table.name), placeholders.join(u", "));
}

QString createIndexSql(const QString &table, const TableDefinition::Index &index)
{
    QStringList keys;
    for (const TableDefinition::Key &key : index.keys)
        keys.append(quoteName(key.field) + (key.descending ? QStringLiteral(" DESC") : QString()));
    // Index N of table T becomes the single quoted name "T.N", which is how Connection::indexKeys
    // finds it again.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(table + u'.' + index.name),
             quoteName(table), keys.join(u", "));
}

// SQLite's virtual machine steps between calls of the progress function.
constexpr int progressSteps = 10000;

int callProgress(void *progress)
{
    (*static_cast<const std::function<void()> *>(progress))();
    // A nonzero return would interrupt the statement that is running.
    return 0; // go on
}

} // namespace

DatabaseImageBuilder::DatabaseImageBuilder(std::function<void()> progress)
    : m_progress(std::move(progress))
    , m_db(openSqlite(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX))
{
    if (m_progress)
        sqlite3_progress_handler(m_db.get(), progressSteps, &callProgress, &m_progress);
    // Setting user_version writes the database's first page: a database of
    // no tables is then still a file of one page, which serialization needs.
    executeScript(m_db.get(), QStringLiteral("PRAGMA journal_mode = OFF; BEGIN; PRAGMA user_version = 1"));
}

DatabaseImageBuilder::~DatabaseImageBuilder() = default;

void DatabaseImageBuilder::beginTable(const TableDefinition &table)
{
    executeScript(m_db.get(), createTableSql(table));
    m_insert = std::make_unique<Statement>(m_db.get(), insertSql(table));
    m_table = table.name;
    m_indexes = table.indexes;
}

void DatabaseImageBuilder::addRow(std::span<const QVariant> values)
{
    for (size_t i = 0; i < values.size(); ++i)
        m_insert->bind(int(i) + 1, values[i]);
    m_insert->step();
    m_insert->reset();
}

void DatabaseImageBuilder::endTable()
{
    m_insert.reset();
    for (const TableDefinition::Index &index : m_indexes) {
        try {
            executeScript(m_db.get(), createIndexSql(m_table, index));
        } catch (const EngineError &error) {
            // The SQLite error number is kept; only the description gains the names of the index
            // and the table.
            throw EngineError(error.Number(), QStringLiteral("the index '%1' of table '%2' cannot be made: %3")
                                                  .arg(index.name, m_table, error.Description()));
        }
    }
    m_indexes.clear();
}

QByteArray DatabaseImageBuilder::image()
{
    // Commits the transaction begun in the constructor, so that the serialized bytes hold every
    // row.
    executeScript(m_db.get(), QStringLiteral("COMMIT"));
    return serializeDatabase(m_db.get());
}

} // namespace dao
