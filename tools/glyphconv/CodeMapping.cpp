/*
 * Looks up the composition formula for one character in the mapping database's table, and keeps
 * each answer, found or not, for as long as the object lives. The constructor opens the database
 * and its table and sets the index that seek depends on. The destructor closes the table before
 * the database.
 */
#include "CodeMapping.h"

#include "Codepage950.h"
#include "DBEngine.h"
#include "Database.h"
#include "Recordset.h"

using namespace Qt::StringLiterals;

namespace {

bool writableInCodepage950(const QString &text)
{
    // True only when a round trip through code page 950 gives back the same text.
    return codepage950::toUnicode(codepage950::fromUnicode(text)) == text;
}

} // namespace

CodeMapping::CodeMapping(const std::filesystem::path &databaseFile)
    : m_database(dao::DBEngine().OpenDatabase(databaseFile))
    , m_table(m_database->OpenRecordset(u"檢字表"_s))
{
    m_table->setIndex(u"舊形"_s);
}

CodeMapping::~CodeMapping()
{
    m_table->Close();
    m_database->Close();
}

std::optional<QString> CodeMapping::formulaFor(const QString &character)
{
    auto found = m_found.constFind(character);
    // A character with no formula is stored as nullopt too, so a miss is also sought only once.
    if (found == m_found.cend())
        found = m_found.insert(character, seek(character));
    return *found;
}

std::optional<QString> CodeMapping::seek(const QString &character)
{
    m_table->Seek(u"="_s, character);
    if (m_table->NoMatch())
        return std::nullopt;
    const QString formula = m_table->Fields(u"構字式"_s).toString();
    if (formula.isEmpty() || !writableInCodepage950(formula))
        return std::nullopt;
    return formula;
}
