/*
 * Wraps one SQLite statement prepared from UTF-16 text; the constructor rejects text that holds a
 * second statement after the first. Callers bind parameters, with bindAll or bind by index, then
 * call step until it returns false, reading columns while it returns true, and reset before
 * binding again. Each SQLite failure is thrown as an EngineError built from the connection's last
 * error code and message. A failing step resets the statement before it throws.
 */
#include "Statement.h"

#include "JetError.h"
#include "SqliteHandle.h"

#include <sqlite3.h>

#include <memory>

namespace dao {
namespace {

// Byte count of QString text, as the sqlite3_*16 functions take it.
int utf16Bytes(qsizetype length)
{
    // QString length counts UTF-16 code units of two bytes each, so 5 characters give 10 bytes;
    // SQLite takes the count as an int.
    return static_cast<int>(length * qsizetype(sizeof(char16_t)));
}

// The statement that `sql` starts with, and where the text after it begins.
sqlite3_stmt *prepareFirst(sqlite3 *db, const void *sql, int bytes, const void **tail)
{
    sqlite3_stmt *statement = nullptr;
    // SQLITE_PREPARE_PERSISTENT marks the statement as one that is kept and reused. SQLITE_OK with
    // a null statement means the text held only blanks or comments; tail is set past what was
    // compiled.
    if (sqlite3_prepare16_v3(db, sql, bytes, SQLITE_PREPARE_PERSISTENT, &statement, tail) != SQLITE_OK)
        throw sqliteError(db);
    return statement;
}

} // namespace

Statement::Statement(sqlite3 *db, const QString &sql)
    : m_text(sql)
{
    // The UTF-16 buffer is handled as bytes, so the end and tail pointers compare as byte offsets.
    const char *begin = reinterpret_cast<const char *>(sql.utf16());
    const char *end = begin + utf16Bytes(sql.size());
    const void *tail = nullptr;
    // The first statement is owned by a unique_ptr so that it is finalized when the check of the
    // rest throws.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> first(
        prepareFirst(db, begin, utf16Bytes(sql.size()), &tail), &sqlite3_finalize);
    // Empty text, or text of only blanks and comments, prepares no statement.
    if (!first)
        throw jetError(JetError::InvalidArgument);
    const char *rest = static_cast<const char *>(tail);
    // Preparing the rest gives null when it holds only blanks, comments or semicolons. A statement
    // found there is finalized and the text rejected; a syntax error in the rest throws the SQLite
    // error instead.
    if (sqlite3_stmt *next = prepareFirst(db, rest, static_cast<int>(end - rest), &tail)) {
        sqlite3_finalize(next);
        throw jetError(JetError::CharactersAfterStatement);
    }
    // The object owns the statement only once both checks have passed, and the destructor
    // finalizes it.
    m_statement = first.release();
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::bindAll(const QVariantList &params)
{
    // The list must match the parameter count exactly: with 2 placeholders, 1 value throws
    // TooFewParameters carrying "2", and 3 values throw InvalidArgument.
    const int expected = sqlite3_bind_parameter_count(m_statement);
    if (params.size() < expected)
        throw jetError(JetError::TooFewParameters, QString::number(expected));
    if (params.size() > expected)
        throw jetError(JetError::InvalidArgument);
    // Placeholders are numbered from 1, so list element i binds parameter i + 1.
    for (int i = 0; i < expected; ++i)
        bind(i + 1, params[i]);
}

bool Statement::bindsAsInteger(const QVariant &value)
{
    // A null QVariant of any type binds NULL, so it is never treated as an integer here.
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    // The values of all these types fit qint64; ULong and ULongLong are not listed here, and bind
    // gives them to SQLite as double.
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

void Statement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // Null is tested first, so a null QString or a null number binds NULL rather than empty text
    // or zero.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_statement, index);
    } else if (bindsAsInteger(value)) {
        rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
    } else {
        switch (value.typeId()) {
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
            // ULong and ULongLong values go in as REAL, not INTEGER: a ULongLong of 2^64 - 1 is
            // stored as a double.
            rc = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local QByteArray is
            // destroyed at the end of this block.
            rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // An empty QString may have no buffer, and a null pointer would bind NULL.
            static constexpr char16_t empty[] = u"";
            // Any other type, QString included, is bound as the text its toString() gives.
            const QString text = value.toString();
            // The static empty array outlives the call; with a byte count of 0, SQLite reads
            // nothing from it.
            const void *data = text.isEmpty() ? static_cast<const void *>(empty) : text.utf16();
            rc = sqlite3_bind_text16(m_statement, index, data, utf16Bytes(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // A bind failure, such as an index out of range, is reported through the connection's last
    // error.
    if (rc != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
}

void Statement::bindKept(int index, const QVariant &value)
{
    // Only a QString held by the variant is bound in place: the pointer goes into value's own
    // storage, so value must outlive the binding.
    const auto *text = value.typeId() == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
    // Other types and empty text go through bind, which copies them.
    if (!text || text->isEmpty()) {
        bind(index, value);
        return;
    }
    // With SQLITE_STATIC, SQLite reads the caller's buffer at each step instead of copying it.
    if (sqlite3_bind_text16(m_statement, index, text->constData(), utf16Bytes(text->size()), SQLITE_STATIC) != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
}

void Statement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(m_statement));
}

bool Statement::step()
{
    // SQLITE_ROW and SQLITE_DONE are the only results that do not throw.
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default: {
        // The error is captured before reset, so the thrown message is the one the step left.
        const EngineError error = sqliteError(sqlite3_db_handle(m_statement));
        reset();
        throw error;
    }
    }
}

void Statement::reset()
{
    // sqlite3_reset alone keeps the bound values; clearing them makes every parameter NULL until
    // it is bound again.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Statement::columnName(int column) const
{
    // SQLite's name pointer is valid only while the statement lives, so the text is copied into
    // the QString.
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(m_statement, column)));
}

// Read through the column's value: one look-up of the column instead of one
// per call.
QVariant Statement::column(int column) const
{
    // The sqlite3_value belongs to the statement and is valid until the next step or reset.
    sqlite3_value *value = sqlite3_column_value(m_statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        // Text is read as UTF-8 together with its byte count, so zero bytes inside it are kept.
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return QString::fromUtf8(text, sqlite3_value_bytes(value));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(value));
        return QByteArray(bytes, sqlite3_value_bytes(value));
    }
    default:
        // SQLITE_NULL gives a null QVariant.
        return {};
    }
}

qint64 Statement::columnInt64(int column) const
{
    // TableRecordset reads the rowid in column 0 through this, and also the count(*) result.
    return sqlite3_column_int64(m_statement, column);
}

} // namespace dao
