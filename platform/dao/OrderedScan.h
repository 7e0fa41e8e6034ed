#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "PooledStatement.h"

namespace dao {

class Connection;
class Statement;

// The rows of one table in the order of one of its indexes: by the key
// columns, NULL before any value (SQLite's order), and rows with equal keys
// by rowid; with no key column, by rowid alone. Each row is read as
// "SELECT rowid, " followed by the scan's columns: column 0 is the rowid.
//
// A walk from a start (k1..km) reads the index in ranges, one statement each,
// from the innermost out:
//   level m:  k1..km equal the start             (and rowid from the start row)
//   level j:  k1..kj equal, k(j+1) after the start's
// ordered by the remaining keys and rowid, so that each range is one ordered
// index search and the ranges follow one another in index order.
class OrderedScan
{
public:
    using Keys = QVarLengthArray<QVariant, 4>;

    // table is quoted; keyNames are the index's key columns, keyColumns their
    // columns in a row read as "SELECT rowid, *"; columns is "*" or a list
    // of quoted names.
    OrderedScan(Connection &connection, QString table, const QStringList &keyNames, QList<int> keyColumns,
                const QString &columns);
    ~OrderedScan();

    // Positions on the first row whose leading keys equal keys (none Null,
    // at most as many as the key columns); false, with no row, when there
    // is none.
    bool seek(std::span<const QVariant> keys);
    bool first();
    bool last();
    // Positions on the row with that rowid and key values (all keys), or with
    // includeRow false on the row after it.
    bool startAt(const Keys &keys, qint64 rowid, bool includeRow);
    bool next();
    // Ends the walk: no current row.
    void leave();

    // The statement positioned on the current row; nullptr when there is none.
    const Statement *row() const { return m_row; }
    // The key values of a row read as "SELECT rowid, *".
    Keys keysOf(const Statement &row) const;

private:
    enum class RowidBound { None, From, After };

    QString segmentSql(int level) const;
    quint64 segmentShape(int level) const;
    Statement &segmentStatement(int level);
    bool fetch(int level);
    bool walkFrom(int level);

    Connection &m_connection;
    QString m_table;
    QStringList m_keys; // quoted
    QList<int> m_keyColumns;
    QString m_select; // "SELECT rowid, " and the columns
    PooledStatement m_last;
    std::vector<PooledStatement> m_seekStatements; // by start length
    std::unordered_map<quint64, PooledStatement> m_statements; // other ranges, by segmentShape

    Keys m_start;
    RowidBound m_rowidBound = RowidBound::None;
    qint64 m_rowid = 0;
    int m_level = 0;
    Statement *m_row = nullptr;
};

} // namespace dao
