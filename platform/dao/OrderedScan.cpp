/*
 * Walks one table in index order through a chain of prepared range statements, one for each level
 * of the start keys. seek, first, last and startAt reset the walk and set m_start, m_rowidBound
 * and m_rowid. fetch then binds the start to the range statement of one level and steps it, and
 * walkFrom moves outward through the levels until a range yields a row. next steps the current
 * statement and, when that range is used up, moves to the enclosing ranges. Statements come from
 * the connection once and are kept: seek ranges by start length, and all other ranges by
 * segmentShape, which must change whenever segmentSql's text would.
 */
#include "OrderedScan.h"

#include "Connection.h"
#include "SqlName.h"
#include "Statement.h"

namespace dao {

// There is one seek slot for each start length from 0 to keyNames.size(), because a seek gives at
// most as many keys as there are key columns.
OrderedScan::OrderedScan(Connection &connection, QString table, const QStringList &keyNames, QList<int> keyColumns,
                         const QString &columns)
    : m_connection(connection)
    , m_table(std::move(table))
    , m_keyColumns(std::move(keyColumns))
    , m_select(QStringLiteral("SELECT rowid, ") + columns)
    , m_seekStatements(keyNames.size() + 1)
{
    for (const QString &name : keyNames)
        m_keys.append(quoteName(name));
}

OrderedScan::~OrderedScan() = default;

// A Null start key is matched by IS NULL, since "= ?" never holds for Null. Because Null sorts
// first, "after a Null" means IS NOT NULL. Example: keys a,b, start (1, Null), level 1 gives
// "WHERE a = ? AND b IS NOT NULL ORDER BY b, rowid".
QString OrderedScan::segmentSql(int level) const
{
    const int startLength = int(m_start.size());
    QStringList conditions;
    for (int i = 0; i < level; ++i)
        conditions.append(m_keys[i] + QLatin1String(m_start[i].isNull() ? " IS NULL" : " = ?"));
    if (level < startLength)
        conditions.append(m_keys[level] + QLatin1String(m_start[level].isNull() ? " IS NOT NULL" : " > ?"));
    else if (m_rowidBound != RowidBound::None)
        conditions.append(QLatin1String(m_rowidBound == RowidBound::From ? "rowid >= ?" : "rowid > ?"));
    // The keys before the level are fixed equal, so ordering by the remaining keys and rowid is
    // enough to follow index order.
    QStringList order = m_keys.mid(level);
    order.append(QStringLiteral("rowid"));
    QString sql = m_select + QStringLiteral(" FROM ") + m_table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

// A seek has no Null and no rowid in its start, so the statement of its
// first range depends only on the start's length and is kept by it.
Statement &OrderedScan::segmentStatement(int level)
{
    // The innermost range of a seek has no rowid bound. Its only varying part is the start's
    // length, so it is kept in m_seekStatements by that length.
    if (level == m_start.size() && m_rowidBound == RowidBound::None) {
        PooledStatement &statement = m_seekStatements[size_t(level)];
        if (!statement)
            statement = m_connection.statement(segmentSql(level));
        return *statement;
    }
    PooledStatement &statement = m_statements[segmentShape(level)];
    if (!statement)
        statement = m_connection.statement(segmentSql(level));
    return *statement;
}

// What segmentSql's text depends on: the level, whether the start reaches
// past it, the bound on the rowid and which start keys up to it are Null.
quint64 OrderedScan::segmentShape(int level) const
{
    const int startLength = int(m_start.size());
    // Packs the level, one bit for whether the start reaches past it, two bits for the bound, and
    // one Null bit per start key up to the level. Example: level 1, start (1, Null), no bound: 1 →
    // 3 → 12 → 24 → 49.
    quint64 shape = quint64(level);
    shape = shape << 1 | (level < startLength ? 1 : 0);
    shape = shape << 2 | quint64(m_rowidBound);
    for (int i = 0; i <= level && i < startLength; ++i)
        shape = shape << 1 | (m_start[i].isNull() ? 1 : 0);
    return shape;
}

bool OrderedScan::fetch(int level)
{
    Statement &statement = segmentStatement(level);
    // Parameters are bound in the order segmentSql placed its ? marks: non-Null start keys up to
    // the level, then the rowid, which only the innermost bounded range has.
    int parameter = 0;
    for (int i = 0; i <= level && i < m_start.size(); ++i) {
        if (!m_start[i].isNull())
            statement.bindKept(++parameter, m_start[i]); // m_start changes only after a reset
    }
    if (level == m_start.size() && m_rowidBound != RowidBound::None)
        statement.bind(++parameter, m_rowid);
    if (!statement.step()) {
        // An empty range is reset so its statement can run again, and the caller moves outward.
        statement.reset();
        return false;
    }
    // m_level is remembered so that next knows which enclosing ranges are still to read.
    m_row = &statement;
    m_level = level;
    return true;
}

bool OrderedScan::walkFrom(int level)
{
    // Starts with the innermost range. An empty range only means the following rows lie in an
    // outer one, and false means nothing follows the start at all.
    for (; level >= 0; --level) {
        if (fetch(level))
            return true;
    }
    return false;
}

bool OrderedScan::seek(std::span<const QVariant> keys)
{
    leave();
    m_start = Keys(keys.begin(), keys.end());
    m_rowidBound = RowidBound::None;
    // Only the start's own range is read, not the outer ones: rows in those have different leading
    // keys and would not match.
    return fetch(int(m_start.size()));
}

bool OrderedScan::first()
{
    // With an empty start, level 0 has no conditions and orders the whole table by every key and
    // rowid.
    return seek({});
}

bool OrderedScan::last()
{
    leave();
    // A descending LIMIT 1 query finds the index's last row. The scan then restarts on it through
    // startAt, so that next and the range statements work as after any other start.
    if (!m_last) {
        QStringList order;
        for (const QString &key : std::as_const(m_keys))
            order.append(key + QStringLiteral(" DESC"));
        order.append(QStringLiteral("rowid DESC"));
        m_last = m_connection.statement(QStringLiteral("SELECT rowid, * FROM ") + m_table
                                                         + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "))
                                                         + QStringLiteral(" LIMIT 1"));
    }
    if (!m_last->step()) {
        m_last->reset();
        return false;
    }
    // The keys and rowid are copied out before the reset, which ends the row.
    const Keys keys = keysOf(*m_last);
    const qint64 rowid = m_last->columnInt64(0);
    m_last->reset();
    return startAt(keys, rowid, true);
}

bool OrderedScan::startAt(const Keys &keys, qint64 rowid, bool includeRow)
{
    leave();
    m_start = keys;
    m_rowidBound = includeRow ? RowidBound::From : RowidBound::After;
    m_rowid = rowid;
    // walkFrom, unlike seek, goes on to the outer ranges, so rows after the start row are reached
    // even when the start row's range holds nothing more.
    return walkFrom(int(m_start.size()));
}

bool OrderedScan::next()
{
    // Requires a current row. leave keeps m_level, so the walk resumes one level out from the
    // range just used up. Level 0 has nothing outside it.
    if (m_row->step())
        return true;
    leave();
    return m_level > 0 && walkFrom(m_level - 1);
}

void OrderedScan::leave()
{
    if (m_row) {
        m_row->reset();
        m_row = nullptr;
    }
}

OrderedScan::Keys OrderedScan::keysOf(const Statement &row) const
{
    Keys keys;
    // keyColumns index a "SELECT rowid, *" row, which is how last reads its row.
    for (int column : m_keyColumns)
        keys.append(row.column(column));
    return keys;
}

} // namespace dao
