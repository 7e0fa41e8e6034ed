#pragma once

#include <QHash>
#include <QString>

#include <filesystem>

#include <memory>
#include <optional>

namespace dao {
class Database;
class Recordset;
} // namespace dao

// A mapping database of the batch converter (glyphconv01.mdb, glyphconv02.mdb):
// table 檢字表, whose index 舊形 keys one character of the older code
// assignment, and whose field 構字式 gives the composition formula that
// replaces it. Opened once per batch, read only.
class CodeMapping
{
public:
    // Opens the file's 檢字表 on its index 舊形; engine errors as the
    // database layer raises them.
    explicit CodeMapping(const std::filesystem::path &databaseFile);
    ~CodeMapping();
    CodeMapping(const CodeMapping &) = delete;
    CodeMapping &operator=(const CodeMapping &) = delete;

    // The formula that replaces the character, from the first row of the
    // character in index order; nullopt when there is no row, when its
    // formula is Null or empty, or when code page 950 cannot write it (the
    // converted files are code page 950 text or must stay convertible to it).
    // Each character is sought once per batch.
    std::optional<QString> formulaFor(const QString &character);

private:
    std::optional<QString> seek(const QString &character);

    std::shared_ptr<dao::Database> m_database;
    std::shared_ptr<dao::Recordset> m_table;
    QHash<QString, std::optional<QString>> m_found;
};
