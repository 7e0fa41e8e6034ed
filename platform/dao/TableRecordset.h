#pragma once

#include "PooledStatement.h"
#include "Recordset.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <map>
#include <unordered_map>
#include <vector>

namespace dao {

class OrderedScan;
class RowReader;
class Statement;

// A recordset on one table, walked in the order of its current index
// (OrderedScan). The current row belongs to the scan that read it: after a
// change of index it stays current, and the next MoveNext goes on from it in
// the new index's order.
//
// What a scan reads of each row follows what the callers read: Seek and the
// moves take a scan that reads the fields read of the rows so far, so that a
// lookup costs one query of the index and of the fields its callers read, in
// one step. The first row is read whole. A field
// that the current row's scan did not read is read by rowid (RowReader): by
// itself while the caller has read no other field of the row, else with the
// whole row. A change of scan takes effect, as a change of index does, at
// the next Seek or move.
class TableRecordset final : public Recordset
{
public:
    // 3078 when the file has no such table.
    TableRecordset(std::shared_ptr<Connection> connection, const QString &table);
    ~TableRecordset() override;

private:
    // The ordinals of the fields a scan reads, ascending; none: every field.
    using FieldSet = std::vector<int>;

    struct FieldScan {
        std::unique_ptr<OrderedScan> scan;
        std::vector<int> columnOf; // by ordinal: the field's column in a row the scan reads, -1 none
    };

    struct IndexScans {
        QStringList keyNames;
        QList<int> keyColumns; // in a row read as "SELECT rowid, *"
        std::map<FieldSet, FieldScan> byFields; // by the fields read
    };

    QString index() const override;
    void changeIndex(const QString &indexName) override;
    void seek(const QString &comparison, std::span<const QVariant> keys) override;
    bool noMatch() const override;
    bool eof() const override;
    void moveFirst() override;
    void moveNext() override;
    void moveLast() override;
    long recordCount() const override;
    qint64 position() const override;
    void moveTo(qint64 position) override;
    QVariant value(int ordinal) const override;
    void release() override;
    ErrorPlace place() const override;

    IndexScans &scansOf(const QString &indexName);
    // The current index's scan that reads the fields the caller's last reads
    // call for.
    FieldScan &scan();
    // Ends the current row's walk and makes scan() the one that holds the
    // row.
    OrderedScan &startWalk();
    // The current row read as "SELECT rowid, *".
    const Statement &wholeRow() const;
    // The fields the caller read of the current row, when it read any, tell
    // which scan the next Seek or move takes.
    void endRowReads();

    QString m_table; // quoted
    QString m_tableName;
    QString m_index;
    std::unique_ptr<RowReader> m_rows;
    mutable PooledStatement m_count;
    std::unordered_map<QString, IndexScans> m_scans; // by index name with A-Z folded
    IndexScans *m_indexScans = nullptr; // the current index's
    FieldSet m_scanFields;              // the fields that scan() reads
    bool m_fieldsChosen = false;        // by the caller's reads; before them every field
    OrderedScan *m_rowScan = nullptr;   // the scan that holds the current row
    const FieldScan *m_rowFields = nullptr; // and the fields it reads
    bool m_noMatch = false;

    mutable FieldSet m_fieldsRead; // of the current row, in the order read
};

} // namespace dao
