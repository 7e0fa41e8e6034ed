#pragma once

#include <QVariant>

#include <span>

namespace dao {

struct TableDefinition;

// Takes the tables of a database one after the other: each table's
// definition, then its rows, then its end.
class TableSink
{
public:
    virtual ~TableSink() = default;

    virtual void beginTable(const TableDefinition &table) = 0;
    // One value per field, in the definition's order; a null QVariant is Null.
    virtual void addRow(std::span<const QVariant> values) = 0;
    virtual void endTable() = 0;
};

} // namespace dao
