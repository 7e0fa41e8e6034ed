/*
 * Opens recordsets on one shared connection. Text that isSelect accepts becomes a QueryRecordset
 * with its params, and any other text a TableRecordset of that name. Each recordset is tracked, so
 * that closing the connection closes it too.
 */
#include "Database.h"

#include "Connection.h"
#include "JetError.h"
#include "QueryRecordset.h"
#include "TableRecordset.h"

namespace dao {
namespace {

bool isSelect(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    const QStringView keyword = u"select";
    if (!trimmed.startsWith(keyword, Qt::CaseInsensitive))
        return false;
    if (trimmed.size() == keyword.size())
        return true;
    // The keyword must end a word: "select*" and "select(" pass, while "selection" and "select_x"
    // name tables.
    const QChar next = trimmed[keyword.size()];
    return !next.isLetterOrNumber() && next != u'_';
}

} // namespace

Database::Database(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

Database::~Database() = default;

std::shared_ptr<Recordset> Database::OpenRecordset(const QString &tableOrSql, const QVariantList &params)
{
    const bool sql = isSelect(tableOrSql);
    try {
        if (!m_connection->isOpen())
            throw jetError(JetError::ObjectClosed);
        std::shared_ptr<Recordset> recordset;
        if (sql) {
            recordset = std::make_shared<QueryRecordset>(m_connection, tableOrSql, params);
        } else {
            if (!params.isEmpty())
                throw jetError(JetError::InvalidArgument);
            recordset = std::make_shared<TableRecordset>(m_connection, tableOrSql);
        }
        m_connection->track(recordset);
        return recordset;
    } catch (const EngineError &error) {
        // Errors name the file and, for a table recordset, the text as the table; SQL text is
        // never named as a table.
        throw error.at({m_connection->fileName(), sql ? QString() : tableOrSql, {}});
    }
}

void Database::Close()
{
    m_connection->close();
}

} // namespace dao
