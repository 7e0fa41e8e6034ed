/*
 * Reads one table's rows by rowid, either a single field through a statement prepared for that
 * field or the whole row through one "SELECT rowid, *" statement. Statements are prepared on first
 * use and kept. The whole-row statement stays stepped on its row, so a field of that rowid is read
 * from it. The last single field read is also kept, so reading it again runs no query.
 */
#include "RowReader.h"

#include "Connection.h"
#include "FieldNames.h"
#include "SqlName.h"
#include "Statement.h"

namespace dao {

RowReader::RowReader(Connection &connection, const QString &table)
    : m_connection(connection)
    , m_table(table)
    , m_fieldNames(connection.tableFields(table))
{
    // One slot for each field, so a field's statement is prepared the first time it is read.
    m_fieldStatements.resize(size_t(m_fieldNames->count()));
}

RowReader::~RowReader() = default;

std::shared_ptr<const FieldNames> RowReader::fieldNames() const
{
    return m_fieldNames;
}

QVariant RowReader::field(qint64 rowid, int ordinal)
{
    if (m_wholeRowId == rowid)
        return m_wholeRow->column(ordinal + 1);
    // Any other rowid or field is read afresh and replaces the kept one.
    if (!m_lastFieldRead || m_lastFieldRead->rowid != rowid || m_lastFieldRead->ordinal != ordinal)
        m_lastFieldRead = FieldRead{rowid, ordinal, readField(rowid, ordinal)};
    return m_lastFieldRead->value;
}

const Statement *RowReader::wholeRow(qint64 rowid)
{
    if (m_wholeRowId == rowid)
        return m_wholeRow.get();
    if (!m_wholeRow)
        m_wholeRow = m_connection.statement(QStringLiteral("SELECT rowid, * FROM ") + m_table
                                            + QStringLiteral(" WHERE rowid = ?"));
    // The old id is cleared before stepping. If no row has the new rowid, the statement no longer
    // stands on any row, and no later call trusts it.
    m_wholeRow->reset();
    m_wholeRowId.reset();
    m_wholeRow->bind(1, rowid);
    if (!m_wholeRow->step())
        return nullptr;
    m_wholeRowId = rowid;
    return m_wholeRow.get();
}

QVariant RowReader::readField(qint64 rowid, int ordinal)
{
    PooledStatement &statement = m_fieldStatements[size_t(ordinal)];
    if (!statement)
        statement = m_connection.statement(QStringLiteral("SELECT ") + quoteName(m_fieldNames->name(ordinal))
                                           + QStringLiteral(" FROM ") + m_table + QStringLiteral(" WHERE rowid = ?"));
    // The statement is reset after each read, so it is ready to bind the next rowid.
    statement->bind(1, rowid);
    statement->step();
    const QVariant value = statement->column(0);
    statement->reset();
    return value;
}

} // namespace dao
