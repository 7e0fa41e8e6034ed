#pragma once

#include <memory>

namespace dao {

class Connection;
class Statement;

// Gives a statement back to the connection it was taken from (Connection::
// statement), reset, for the next recordset that runs the same SQL.
struct StatementReturn {
    Connection *connection = nullptr;
    void operator()(Statement *statement) const;
};

// A statement borrowed from its connection's prepared statements.
using PooledStatement = std::unique_ptr<Statement, StatementReturn>;

} // namespace dao
