/*
 * Runs one SQL query and copies each stepped row into a flat vector, so moving back and bookmarks
 * reread copied rows instead of the query. Rows are read only as the current position passes the
 * last copied one, or all at once on MoveLast. The pooled statement is given back once the query
 * ends or the recordset is released.
 */
#include "QueryRecordset.h"

#include "Connection.h"
#include "JetError.h"
#include "Statement.h"

namespace dao {

QueryRecordset::QueryRecordset(std::shared_ptr<Connection> connection, const QString &sql,
                               const QVariantList &params)
    : Recordset(std::move(connection))
    , m_statement(this->connection().prepareQuery(sql, params))
{
    m_statement->bindAll(params);
    setFieldNames(std::make_shared<const FieldNames>(*m_statement, 0));
    m_columnCount = m_statement->columnCount();
    // Reading the first row at once makes eof correct as soon as the recordset opens.
    fetch();
}

QueryRecordset::~QueryRecordset() = default;

bool QueryRecordset::fetch()
{
    if (!m_statement)
        return false;
    if (!m_statement->step()) {
        // The query is done, so the statement goes back to its connection, and later fetches
        // return false.
        m_statement.reset();
        return false;
    }
    // Row r's column c lands at r * m_columnCount + c, which is the index value reads.
    for (int column = 0; column < m_columnCount; ++column)
        m_values.push_back(m_statement->column(column));
    ++m_rowCount;
    return true;
}

bool QueryRecordset::eof() const
{
    return m_current >= m_rowCount;
}

void QueryRecordset::moveFirst()
{
    m_current = 0;
}

void QueryRecordset::moveNext()
{
    ++m_current;
    // The next row is read only when the position passes the last row copied. If the query has
    // ended, m_current equals m_rowCount, which is Eof.
    if (m_current == m_rowCount)
        fetch();
}

void QueryRecordset::moveLast()
{
    while (fetch()) {
    }
    // On an empty result this keeps m_current at 0, which is still Eof since m_rowCount is 0.
    m_current = std::max<qint64>(m_rowCount - 1, 0);
}

long QueryRecordset::recordCount() const
{
    return long(m_rowCount);
}

qint64 QueryRecordset::position() const
{
    if (eof())
        throw jetError(JetError::NoCurrentRecord);
    return m_current;
}

void QueryRecordset::moveTo(qint64 position)
{
    // Positions index the copied rows, so the bookmark of any row read so far stays usable.
    if (position < 0 || position >= m_rowCount)
        throw jetError(JetError::InvalidBookmark);
    m_current = position;
}

QVariant QueryRecordset::value(int ordinal) const
{
    if (eof())
        throw jetError(JetError::NoCurrentRecord);
    return m_values[size_t(m_current * m_columnCount + ordinal)];
}

void QueryRecordset::release()
{
    m_statement.reset();
    m_values = {};
    m_rowCount = 0;
    m_current = 0;
}

} // namespace dao
