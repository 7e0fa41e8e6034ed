/*
 * Builds a database file under a temporary name beside the target, running the caller's scripts
 * and parameterized statements inside one transaction. Finish commits, closes the handle, sets the
 * file's permissions and renames the file over the target. Once Finish has dropped the handle,
 * checkOpen makes every later call raise 3420.
 */
#include "DatabaseWriter.h"

#include "JetError.h"
#include "Statement.h"

#include <QTemporaryFile>

#include <sqlite3.h>

namespace dao {

DatabaseWriter::DatabaseWriter(const std::filesystem::path &path)
    : m_path(path)
    , m_file(std::make_unique<QTemporaryFile>(QString::fromStdU16String(path.u16string()) + QStringLiteral(".XXXXXX")))
{
    // SQLite locks with fcntl, and POSIX drops those locks when any other
    // descriptor of the file closes: the temporary file is made, then closed.
    if (!m_file->open())
        throw jetError(JetError::InvalidPath, path.parent_path());
    m_file->close();
    m_handle = openSqlite(QFile::encodeName(m_file->fileName()).toStdString(),
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    // No journal: a failed build is thrown away whole, never rolled back.
    executeScript(m_handle.get(), QStringLiteral("PRAGMA journal_mode = OFF; BEGIN"));
}

DatabaseWriter::~DatabaseWriter() = default;

void DatabaseWriter::checkOpen() const
{
    if (!m_handle)
        throw jetError(JetError::ObjectClosed);
}

void DatabaseWriter::Execute(const QString &script)
{
    checkOpen();
    executeScript(m_handle.get(), script);
}

void DatabaseWriter::Execute(const QString &statement, const QVariantList &params)
{
    checkOpen();
    // Statements are cached by their exact text, so a different spelling of the same SQL is
    // prepared again.
    std::unique_ptr<Statement> &prepared = m_statements[statement];
    if (!prepared)
        prepared = std::make_unique<Statement>(m_handle.get(), statement);
    prepared->bindAll(params);
    // Stepping to the end runs the statement whole; any rows it returns are dropped.
    while (prepared->step()) {
    }
    prepared->reset();
}

void DatabaseWriter::Finish()
{
    checkOpen();
    // The cached statements must be finalized before the handle below closes.
    m_statements.clear();
    executeScript(m_handle.get(), QStringLiteral("COMMIT"));
    m_handle.reset();
    std::error_code error;
    const std::filesystem::path written = QFile::encodeName(m_file->fileName()).toStdString();
    std::filesystem::permissions(written,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                                     | std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 error);
    std::filesystem::rename(written, m_path, error);
    if (error)
        throw jetError(JetError::CannotWriteFile, m_path);
    // Once the file is renamed, the temporary file object is told not to remove it.
    m_file->setAutoRemove(false);
}

} // namespace dao
