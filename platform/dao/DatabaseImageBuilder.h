#pragma once

#include "SqliteHandle.h"
#include "TableDefinition.h"
#include "TableSink.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

namespace dao {

class Statement;

// Builds an SQLite database in memory from the tables it is given, laid out
// as the engine serves files: each index N of table T as the SQLite index
// "T.N", made after the table's rows are in. Errors raise SQLite's
// EngineError; one in making an index names the index and its table.
class DatabaseImageBuilder final : public TableSink
{
public:
    // progress, when given, is called every few thousand steps of SQLite's
    // work, so that a long step (indexing a large table) still shows it is
    // at work.
    explicit DatabaseImageBuilder(std::function<void()> progress = {});
    ~DatabaseImageBuilder() override;

    void beginTable(const TableDefinition &table) override;
    void addRow(std::span<const QVariant> values) override;
    void endTable() override;

    // The database's bytes (DatabaseImage), all tables ended.
    QByteArray image();

private:
    std::function<void()> m_progress; // before m_db: SQLite calls it until m_db closes
    SqliteHandle m_db;
    std::unique_ptr<Statement> m_insert; // of the table begun; finalized before m_db closes
    QString m_table;
    std::vector<TableDefinition::Index> m_indexes;
};

} // namespace dao
