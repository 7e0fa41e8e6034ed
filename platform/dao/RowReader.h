#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace dao {

class FieldNames;
class Statement;

// The rows of one table read by rowid: one field by itself, or the whole
// row. The last field read and the last row read are kept: the file does not
// change while it is open, so what was read of a rowid stays true.
class RowReader
{
public:
    // table is quoted.
    RowReader(sqlite3 *db, const QString &table);
    ~RowReader();

    FieldNames fieldNames() const;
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

    sqlite3 *m_db;
    QString m_table;
    std::unique_ptr<Statement> m_wholeRow;
    std::optional<qint64> m_wholeRowId; // the row m_wholeRow stands on
    std::vector<std::unique_ptr<Statement>> m_fieldStatements; // by ordinal, prepared when first used
    std::optional<FieldRead> m_lastFieldRead;
};

} // namespace dao
