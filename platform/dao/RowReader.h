#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "PooledStatement.h"

namespace dao {

class Connection;
class FieldNames;
class Statement;

// The rows of one table read by rowid: one field by itself, or the whole
// row. The last field read and the last row read are kept: the file does not
// change while it is open, so what was read of a rowid stays true.
class RowReader
{
public:
    // table is quoted.
    RowReader(Connection &connection, const QString &table);
    ~RowReader();

    std::shared_ptr<const FieldNames> fieldNames() const;
    // The value of field ordinal (in range) of the row with that rowid,
    // which must exist.
    QVariant field(qint64 rowid, int ordinal);
    // The whole row, read as "SELECT rowid, *" (field n is column n + 1);
    // nullptr when no row has that rowid.
    const Statement *wholeRow(qint64 rowid);

private:
    // A field read by itself.
    struct FieldRead {
        qint64 rowid;
        int ordinal;
        QVariant value;
    };

    QVariant readField(qint64 rowid, int ordinal);

    Connection &m_connection;
    QString m_table;
    std::shared_ptr<const FieldNames> m_fieldNames;
    PooledStatement m_wholeRow; // prepared when a whole row is first read
    std::optional<qint64> m_wholeRowId; // the row m_wholeRow stands on
    std::vector<PooledStatement> m_fieldStatements; // by ordinal, taken when first used
    std::optional<FieldRead> m_lastFieldRead;
};

} // namespace dao
