#include "RowReader.h"

#include "Connection.h"
#include "FieldNames.h"
#include "SqlName.h"
#include "Statement.h"

namespace dao {

RowReader::RowReader(Connection &connection, const QString &table)
    : m_connection(connection)
    , m_table(table)
    , m_wholeRow(connection.statement(QStringLiteral("SELECT rowid, * FROM ") + table + QStringLiteral(" WHERE rowid = ?")))
{
    m_fieldStatements.resize(size_t(m_wholeRow->columnCount() - 1));
}

RowReader::~RowReader() = default;

std::shared_ptr<const FieldNames> RowReader::fieldNames() const
{
    return m_connection.tableFields(m_table, *m_wholeRow);
}

QVariant RowReader::field(qint64 rowid, int ordinal)
{
    if (m_wholeRowId == rowid)
        return m_wholeRow->column(ordinal + 1);
    if (!m_lastFieldRead || m_lastFieldRead->rowid != rowid || m_lastFieldRead->ordinal != ordinal)
        m_lastFieldRead = FieldRead{rowid, ordinal, readField(rowid, ordinal)};
    return m_lastFieldRead->value;
}

const Statement *RowReader::wholeRow(qint64 rowid)
{
    if (m_wholeRowId == rowid)
        return m_wholeRow.get();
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
        statement = m_connection.statement(QStringLiteral("SELECT ") + quoteName(m_wholeRow->columnName(ordinal + 1))
                                           + QStringLiteral(" FROM ") + m_table + QStringLiteral(" WHERE rowid = ?"));
    statement->bind(1, rowid);
    statement->step();
    const QVariant value = statement->column(0);
    statement->reset();
    return value;
}

} // namespace dao
