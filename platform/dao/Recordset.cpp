/*
 * Gives every recordset its public methods, each passing its work through run, which rejects a
 * closed recordset and marks engine errors with the recordset's place. The work itself is done by
 * the private virtual methods that each kind of recordset supplies. Index, setIndex and Seek fall
 * back to NotSupported, and NoMatch to false, unless a subclass overrides them. Close marks the
 * recordset closed, so every later call through run raises ObjectClosed.
 */
#include "Recordset.h"

#include "Connection.h"
#include "JetError.h"

namespace dao {

Recordset::Recordset(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

Recordset::~Recordset() = default;

template <class Operation>
decltype(auto) Recordset::run(Operation operation) const
{
    // The closed check sits inside the try, so ObjectClosed also names the place.
    try {
        if (m_closed)
            throw jetError(JetError::ObjectClosed);
        // decltype(auto) passes the operation's result type through, void included.
        return operation();
    } catch (const EngineError &error) {
        // Only EngineError is rethrown with the place added; other exceptions pass through
        // unchanged.
        throw error.at(place());
    }
}

ErrorPlace Recordset::place() const
{
    // Names only the file; place is virtual, so a subclass can add a table and index.
    return {m_connection->fileName(), {}, {}};
}

QString Recordset::Index() const
{
    return run([&] { return index(); });
}

void Recordset::setIndex(const QString &indexName)
{
    run([&] { changeIndex(indexName); });
}

void Recordset::Seek(const QString &comparison, const QVariant &key1)
{
    // The single key is viewed as a span of one, so both Seek forms share one seek.
    run([&] { seek(comparison, std::span(&key1, 1)); });
}

void Recordset::Seek(const QString &comparison, const QVariant &key1, const QVariant &key2)
{
    run([&] {
        const QVariant keys[] = {key1, key2};
        seek(comparison, keys);
    });
}

bool Recordset::NoMatch() const
{
    return run([&] { return noMatch(); });
}

bool Recordset::Eof() const
{
    return run([&] { return eof(); });
}

void Recordset::MoveFirst()
{
    run([&] { moveFirst(); });
}

void Recordset::MoveNext()
{
    run([&] {
        // Checked here, so a subclass's moveNext always runs with a current row.
        if (eof())
            throw jetError(JetError::NoCurrentRecord);
        moveNext();
    });
}

void Recordset::MoveLast()
{
    run([&] { moveLast(); });
}

long Recordset::RecordCount() const
{
    return run([&] { return recordCount(); });
}

Bookmark Recordset::bookmark() const
{
    return run([&] { return Bookmark{this, position()}; });
}

void Recordset::setBookmark(const Bookmark &bookmark)
{
    run([&] {
        // A bookmark records the recordset it came from, so one from another recordset is refused
        // before its position is used.
        if (bookmark.owner != this)
            throw jetError(JetError::InvalidBookmark);
        moveTo(bookmark.position);
    });
}

QVariant Recordset::Fields(const QString &name) const
{
    return run([&] { return value(m_fields->ordinal(name)); });
}

QVariant Recordset::Fields(int ordinal) const
{
    return run([&] { return value(m_fields->ordinal(ordinal)); });
}

int Recordset::FieldCount() const
{
    return run([&] { return m_fields->count(); });
}

QString Recordset::FieldName(int ordinal) const
{
    return run([&] { return m_fields->name(ordinal); });
}

void Recordset::Close()
{
    // Close is not passed through run, so a second Close returns quietly instead of raising
    // ObjectClosed.
    if (m_closed)
        return;
    m_closed = true;
    release();
}

QString Recordset::index() const
{
    throw jetError(JetError::NotSupported);
}

void Recordset::changeIndex(const QString &)
{
    throw jetError(JetError::NotSupported);
}

void Recordset::seek(const QString &, std::span<const QVariant>)
{
    throw jetError(JetError::NotSupported);
}

bool Recordset::noMatch() const
{
    return false;
}

} // namespace dao
