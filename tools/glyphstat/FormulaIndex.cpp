/*
 * The constructor opens glyphkeep.mdb and its 檢字表 on the index 構字式. EntryInDatabase seeks by
 * formula key, and the destructor closes the table, then the database.
 */
#include "FormulaIndex.h"

#include "DBEngine.h"
#include "Database.h"
#include "EntryKey.h"
#include "Recordset.h"

using namespace Qt::StringLiterals;

FormulaIndex::FormulaIndex(const std::filesystem::path &programFolder)
    : m_database(dao::DBEngine().OpenDatabase(programFolder / "glyphkeep.mdb"))
    , m_table(m_database->OpenRecordset(u"檢字表"_s))
{
    m_table->setIndex(u"構字式"_s);
}

FormulaIndex::~FormulaIndex()
{
    // The recordset is closed before the database it was opened from.
    m_table->Close();
    m_database->Close();
}

bool FormulaIndex::EntryInDatabase(const QString &entry)
{
    const std::optional<formulaExtent::Key> key = EntryKey(entry);
    if (!key)
        return false;
    // The seek matches kind and body together, the two parts of the key.
    m_table->Seek(u"="_s, key->kind, key->body);
    return !m_table->NoMatch();
}
