#include "TableRecordset.h"

#include "AsciiCase.h"
#include "Connection.h"
#include "JetError.h"
#include "OrderedScan.h"
#include "SqlName.h"
#include "Statement.h"

#include <algorithm>

namespace dao {

TableRecordset::TableRecordset(std::shared_ptr<Connection> connection, const QString &table)
    : Recordset(std::move(connection))
    , m_tableName(this->connection().tableName(table))
{
    m_table = quoteName(m_tableName);
    m_rowById = std::make_unique<Statement>(this->connection().handle(),
                                            QStringLiteral("SELECT rowid, * FROM ") + m_table
                                                + QStringLiteral(" WHERE rowid = ?"));
    setFieldNames(FieldNames(*m_rowById, 1));
    m_scan = &scanOf(QString());
    moveFirst();
}

TableRecordset::~TableRecordset() = default;

OrderedScan &TableRecordset::scanOf(const QString &indexName)
{
    std::unique_ptr<OrderedScan> &scan = m_scans[foldAscii(indexName)];
    if (!scan) {
        const QStringList keys =
            indexName.isEmpty() ? QStringList() : connection().indexColumns(m_tableName, indexName);
        QList<int> columns;
        for (const QString &key : keys)
            columns.append(fieldNames().ordinal(key) + 1);
        scan = std::make_unique<OrderedScan>(connection().handle(), m_table, keys, columns);
    }
    return *scan;
}

OrderedScan &TableRecordset::startWalk()
{
    if (m_rowScan)
        m_rowScan->leave();
    m_rowScan = m_scan;
    return *m_scan;
}

QString TableRecordset::index() const
{
    return m_index;
}

void TableRecordset::changeIndex(const QString &indexName)
{
    if (indexName == m_index)
        return; // callers set the index before every Seek
    m_scan = &scanOf(indexName);
    m_index = indexName;
}

void TableRecordset::seek(const QString &comparison, std::span<const QVariant> keys)
{
    if (comparison != u"=")
        throw jetError(JetError::NotSupported);
    if (m_index.isEmpty())
        throw jetError(JetError::NoCurrentIndex);
    if (int(keys.size()) > m_scan->keyCount())
        throw jetError(JetError::InvalidArgument);
    OrderedScan &scan = startWalk();
    const bool hasNull = std::any_of(keys.begin(), keys.end(), [](const QVariant &key) { return key.isNull(); });
    m_noMatch = hasNull || !scan.seek(keys);
}

bool TableRecordset::noMatch() const
{
    return m_noMatch;
}

bool TableRecordset::eof() const
{
    return !m_rowScan || !m_rowScan->row();
}

void TableRecordset::moveFirst()
{
    startWalk().first();
}

void TableRecordset::moveNext()
{
    if (m_rowScan == m_scan) {
        m_scan->next();
        return;
    }
    const Statement &row = *m_rowScan->row();
    const OrderedScan::Keys keys = m_scan->keysOf(row);
    const qint64 rowid = row.columnInt64(0);
    startWalk().startAt(keys, rowid, false);
}

void TableRecordset::moveLast()
{
    startWalk().last();
}

long TableRecordset::recordCount() const
{
    if (!m_count)
        m_count = std::make_unique<Statement>(connection().handle(), QStringLiteral("SELECT count(*) FROM ") + m_table);
    m_count->step();
    const long count = long(m_count->columnInt64(0));
    m_count->reset();
    return count;
}

qint64 TableRecordset::position() const
{
    if (eof())
        throw jetError(JetError::NoCurrentRecord);
    return m_rowScan->row()->columnInt64(0);
}

void TableRecordset::moveTo(qint64 position)
{
    m_rowById->bind(1, position);
    const bool found = m_rowById->step();
    const OrderedScan::Keys keys = found ? m_scan->keysOf(*m_rowById) : OrderedScan::Keys();
    m_rowById->reset();
    if (!found)
        throw jetError(JetError::InvalidBookmark);
    startWalk().startAt(keys, position, true);
}

QVariant TableRecordset::value(int ordinal) const
{
    if (eof())
        throw jetError(JetError::NoCurrentRecord);
    return m_rowScan->row()->column(ordinal + 1);
}

void TableRecordset::release()
{
    m_rowScan = nullptr;
    m_scan = nullptr;
    m_scans.clear();
    m_count.reset();
    m_rowById.reset();
}

} // namespace dao
