#pragma once

#include "PooledStatement.h"
#include "Recordset.h"

#include <QVariantList>

#include <memory>
#include <vector>

namespace dao {

class Statement;

// The rows of one SQL query. The query runs as the recordset moves; the rows
// read so far are kept, so MoveFirst and bookmarks return to them without
// running the query again.
class QueryRecordset final : public Recordset
{
public:
    // params fill the query's ? placeholders in order: 3061 when too few are
    // given, 3001 when too many. SQLite's errors in the SQL raise here.
    QueryRecordset(std::shared_ptr<Connection> connection, const QString &sql, const QVariantList &params);
    ~QueryRecordset() override;

private:
    bool eof() const override;
    void moveFirst() override;
    void moveNext() override;
    void moveLast() override;
    long recordCount() const override;
    qint64 position() const override;
    void moveTo(qint64 position) override;
    QVariant value(int ordinal) const override;
    void release() override;

    // Reads the query's next row; false at its end.
    bool fetch();

    PooledStatement m_statement; // until the query's last row is read
    int m_columnCount = 0;
    std::vector<QVariant> m_values; // rows read so far, row after row
    qint64 m_rowCount = 0;
    qint64 m_current = 0;
};

} // namespace dao
