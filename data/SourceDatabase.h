#pragma once

#include <QString>

#include <filesystem>
#include <functional>

namespace dao {
class Recordset;
}

// Runs a query on an SQLite source file (opened read-only) and calls
// rowHandler on each row in order. Any engine error, a missing or damaged
// file among them, becomes a SourceError that names the file.
void forEachSourceRow(const std::filesystem::path &file, const QString &sql,
                      const std::function<void(const dao::Recordset &row)> &rowHandler);
