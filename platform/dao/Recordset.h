#pragma once

#include "Bookmark.h"
#include "EngineError.h"
#include "FieldNames.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <span>

namespace dao {

class Connection;

// The rows of a table or of an SQL query, one row current at a time.
//
// A table recordset walks its table in the order of its index: by the key
// columns (NULL before any value), rows with equal keys by insertion (rowid);
// with no index, by insertion. It opens on its first row in insertion order.
// An SQL recordset opens on the first row of its query; it reads the query's
// rows as it moves and keeps them, so RecordCount counts the rows read so far
// (all of them after MoveLast).
//
// Errors, all EngineError: a field that is not there 3265; reading a field
// with no current row (after a Seek that found nothing, at Eof, in an empty
// recordset) or MoveNext at Eof 3021; Index, setIndex and Seek on an SQL
// recordset 3251; any use after Close, or after Close of its Database, 3420.
// Every error's description names the file, and the table and index of a
// table recordset.
// Destroying a recordset, open or closed, before or after its Database, is
// always safe.
class Recordset
{
public:
    virtual ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // The index as its table names it ("字形", not the file's "檢字表.字形");
    // "" for none. Setting an index keeps the current row; a later MoveNext
    // goes on in the new index's order. 3800 when the table has no such index.
    QString Index() const;
    void setIndex(const QString &indexName);

    // The first row, in index order, whose leading key columns equal the keys;
    // with the first key alone on a two-key index, the first row of that first
    // key. comparison must be "=" (3251 otherwise); 3019 with no index set. A
    // Null key matches nothing; "" matches only the empty text, not Null; text
    // compares by character code, case included. After a match, MoveNext walks
    // on through the rest of the table in index order.
    void Seek(const QString &comparison, const QVariant &key1);
    void Seek(const QString &comparison, const QVariant &key1, const QVariant &key2);
    // True after a Seek that found nothing, until the next Seek; always false
    // on an SQL recordset.
    bool NoMatch() const;

    bool Eof() const;
    // On an empty recordset MoveFirst and MoveLast leave Eof set.
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // A table: its number of rows. SQL: the rows read so far.
    long RecordCount() const;

    // The current row (3021 with none); setBookmark makes that row current
    // again (3159 for a bookmark of another recordset or a row that is gone).
    Bookmark bookmark() const;
    void setBookmark(const Bookmark &bookmark);

    // Null is a null QVariant; INTEGER values come as qlonglong, REAL as
    // double, text as QString. Names ignore the case of A-Z.
    QVariant Fields(const QString &name) const;
    QVariant Fields(int ordinal) const;
    int FieldCount() const;
    QString FieldName(int ordinal) const;

    // Frees the recordset's statements; harmless when closed already.
    void Close();

protected:
    explicit Recordset(std::shared_ptr<Connection> connection);

    Connection &connection() const { return *m_connection; }
    const FieldNames &fieldNames() const { return *m_fields; }
    void setFieldNames(std::shared_ptr<const FieldNames> fields) { m_fields = std::move(fields); }
    // The current row's value of a field (ordinal in range), 3021 with no row.
    virtual QVariant value(int ordinal) const = 0;

private:
    virtual QString index() const;
    virtual void changeIndex(const QString &indexName);
    virtual void seek(const QString &comparison, std::span<const QVariant> keys);
    virtual bool noMatch() const;
    virtual bool eof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual void moveLast() = 0;
    virtual long recordCount() const = 0;
    virtual qint64 position() const = 0;
    virtual void moveTo(qint64 position) = 0;
    virtual void release() = 0;
    // Where the recordset reads, as its errors name it.
    virtual ErrorPlace place() const;

    // Runs one operation: 3420 once closed; an engine error raised on the
    // way names the recordset's place.
    template <class Operation>
    decltype(auto) run(Operation operation) const;

    std::shared_ptr<Connection> m_connection;
    std::shared_ptr<const FieldNames> m_fields; // shared by the recordsets of a table
    bool m_closed = false;
};

} // namespace dao
