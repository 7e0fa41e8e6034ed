#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

// One prepared SQLite statement, finalized with the object. Parameters are
// bound from QVariant (a null QVariant binds NULL) and columns read back as
// QVariant: INTEGER as qlonglong, REAL as double, TEXT as QString, BLOB as
// QByteArray and NULL as a null QVariant. Files keep text as UTF-8 (SQLite's
// default), so text in BINARY order sorts by code point.
class Statement
{
public:
    // Prepares exactly one statement; text after it other than blanks,
    // comments and semicolons raises the engine error.
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The SQL text it was prepared from.
    const QString &text() const { return m_text; }

    // Binds params to the ? placeholders in order: 3061 when too few are
    // given, 3001 when too many.
    void bindAll(const QVariantList &params);
    // index counts from 1, as SQLite numbers parameters.
    void bind(int index, const QVariant &value);
    void bind(int index, qint64 value);
    // As bind, but text is bound without a copy: the caller keeps value,
    // unchanged, until the next reset.
    void bindKept(int index, const QVariant &value);
    // Whether bind gives the value to SQLite as an integer.
    static bool bindsAsInteger(const QVariant &value);

    // True when a row is ready; false at the end.
    bool step();
    // Back to the start, bindings cleared.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;
    qint64 columnInt64(int column) const;

private:
    sqlite3_stmt *m_statement = nullptr;
    QString m_text;
};

} // namespace dao
