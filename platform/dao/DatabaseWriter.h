#pragma once

#include "SqliteHandle.h"

#include <QString>
#include <QVariantList>

#include <filesystem>
#include <memory>
#include <unordered_map>

class QTemporaryFile;

namespace dao {

class Statement;

// Writes a database file: the test fixtures and the builder of the default
// databases use it; the program itself only reads.
//
// The file is built under a temporary name in the target's folder, all in one
// transaction, and takes the target's place (replacing an older file) only
// in Finish(). A writer destroyed without Finish(), or whose Finish() failed,
// leaves nothing behind.
// Errors raise EngineError: SQLite's for bad SQL, 3044 when the target's
// folder cannot hold the file, 3051 when it cannot be put in place, 3420 for
// any use after Finish().
class DatabaseWriter
{
public:
    explicit DatabaseWriter(const std::filesystem::path &path);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter &) = delete;
    DatabaseWriter &operator=(const DatabaseWriter &) = delete;

    // Runs a script of statements separated by semicolons, without parameters.
    void Execute(const QString &script);
    // Runs one statement with params bound to its ? placeholders in order
    // (3061 for too few, 3001 for too many); the statement is prepared once
    // per text and reused, as row inserts want.
    void Execute(const QString &statement, const QVariantList &params);

    // Commits and puts the file in place.
    void Finish();

private:
    void checkOpen() const;

    std::filesystem::path m_path;
    std::unique_ptr<QTemporaryFile> m_file; // removed unless Finish() renamed it
    SqliteHandle m_handle;                  // closed before the file is removed
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements; // finalized before the handle closes
};

} // namespace dao
