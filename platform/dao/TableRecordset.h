#pragma once

#include "Recordset.h"
#include "TableScans.h"

#include <memory>
#include <vector>

namespace dao {

class OrderedScan;
class Statement;

// A recordset on one table, walked in the order of its current index
// (OrderedScan). The current row belongs to the scan that read it: after a
// change of index it stays current, and the next MoveNext goes on from it in
// the new index's order.
//
// What a scan reads of each row follows what the callers read: Seek and the
// moves take a scan that reads the fields read of the rows so far, so that a
// lookup costs one query of the index and of the fields its callers read, in
// one step. What is prepared on a table, with the fields its callers read,
// passes from a closed recordset to the next one opened on the table
// (TableScans); the first row of the first one is read whole. A field
// that the current row's scan did not read is read by rowid (RowReader): by
// itself while the caller has read no other field of the row, else with the
// whole row. A change of scan takes effect, as a change of index does, at
// the next Seek or move.
//
// A recordset opens on its table's first row in the table's own order, but
// reads it only when its place is first asked for (Eof, a field, MoveNext, a
// bookmark): most callers Seek or move first.
class TableRecordset final : public Recordset
{
public:
    // 3078 when the file has no such table.
    TableRecordset(std::shared_ptr<Connection> connection, const QString &table);
    ~TableRecordset() override;

private:
    using FieldSet = TableScans::FieldSet;
    using FieldScan = TableScans::FieldScan;
    using IndexScans = TableScans::IndexScans;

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
    // Reads the first row when the recordset still stands on it unread.
    void settle() const;
    void readFirstRow();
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
    // Marks the field read of the current row (m_fieldsRead); not yet marked.
    void noteRead(int ordinal) const;
    bool isCurrentRowOfUniqueKeys(std::span<const QVariant> keys) const;
    // The column of the row statement that holds the field, -1 when it holds
    // none.
    int rowColumn(int ordinal) const
    {
        return m_rowFields->columnOf.empty() ? ordinal + 1 : m_rowFields->columnOf[size_t(ordinal)];
    }

    QString m_table; // quoted
    QString m_tableName;
    QString m_index;
    std::unique_ptr<TableScans> m_scans; // given to the connection at the close
    IndexScans *m_indexScans = nullptr;  // the current index's
    FieldScan *m_scan = nullptr;         // scan(), once looked up
    OrderedScan *m_rowScan = nullptr;    // the scan that holds the current row
    const FieldScan *m_rowFields = nullptr; // and the fields it reads
    bool m_noMatch = false;
    bool m_firstRowPending = true; // on the first row, not read yet

    mutable FieldSet m_fieldsRead; // of the current row, in the order read
    mutable bool m_readOutsideScan = false; // a field of m_fieldsRead that scan() does not read
    mutable std::vector<unsigned> m_readMarks; // by ordinal: m_rowReads when in m_fieldsRead
    unsigned m_rowReads = 1; // counts the rows whose reads ended, so that no mark is current
};

} // namespace dao
