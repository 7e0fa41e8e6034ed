#pragma once

#include <QString>

#include <filesystem>
#include <memory>

namespace dao {
class Database;
class Recordset;
} // namespace dao

// The main database's 檢字表 on its index 構字式, as the log viewer asks it
// whether a logged formula is now resolved. Open for one update, read only.
class FormulaIndex
{
public:
    // Opens glyphkeep.mdb of the program folder; engine errors as the
    // database layer raises them.
    explicit FormulaIndex(const std::filesystem::path &programFolder);
    ~FormulaIndex();
    FormulaIndex(const FormulaIndex &) = delete;
    FormulaIndex &operator=(const FormulaIndex &) = delete;

    // Whether a row has the entry's formula key (EntryKey); false, with
    // nothing sought, for an entry without a composition symbol.
    bool EntryInDatabase(const QString &entry);

private:
    std::shared_ptr<dao::Database> m_database;
    std::shared_ptr<dao::Recordset> m_table;
};
