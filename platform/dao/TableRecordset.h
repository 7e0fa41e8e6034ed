#pragma once

#include "Recordset.h"

#include <memory>
#include <unordered_map>

namespace dao {

class OrderedScan;
class Statement;

// A recordset on one table, walked in the order of its current index
// (OrderedScan). The current row belongs to the scan that read it: after a
// change of index it stays current, and the next MoveNext goes on from it in
// the new index's order.
class TableRecordset final : public Recordset
{
public:
    // 3078 when the file has no such table.
    TableRecordset(std::shared_ptr<Connection> connection, const QString &table);
    ~TableRecordset() override;

private:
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

    OrderedScan &scanOf(const QString &indexName);
    // Ends the current row's walk and makes the current index's scan the one
    // that holds the row.
    OrderedScan &startWalk();

    QString m_table; // quoted
    QString m_tableName;
    QString m_index;
    std::unique_ptr<Statement> m_rowById;
    mutable std::unique_ptr<Statement> m_count;
    std::unordered_map<QString, std::unique_ptr<OrderedScan>> m_scans; // by index name with A-Z folded
    OrderedScan *m_scan = nullptr;    // the current index's order
    OrderedScan *m_rowScan = nullptr; // the scan that holds the current row
    bool m_noMatch = false;
};

} // namespace dao
