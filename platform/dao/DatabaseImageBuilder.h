#pragma once

#include "SqliteHandle.h"
#include "TableDefinition.h"
#include "TableSink.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace dao {

class Statement;

// Builds an SQLite database in memory from the tables it is given, laid out
// as the engine serves files: each index N of table T as the SQLite index
// "T.N", made after the table's rows are in. Errors raise SQLite's
// EngineError.
class DatabaseImageBuilder final : public TableSink
{
public:
    DatabaseImageBuilder();
    ~DatabaseImageBuilder() override;

    void beginTable(const TableDefinition &table) override;
    void addRow(std::span<const QVariant> values) override;
    void endTable() override;

    // The database's bytes (DatabaseImage), all tables ended.
    QByteArray image();

private:
    SqliteHandle m_db;
    std::unique_ptr<Statement> m_insert; // of the table begun; finalized before m_db closes
    QString m_table;
    std::vector<TableDefinition::Index> m_indexes;
};

} // namespace dao
