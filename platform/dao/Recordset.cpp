#include "Recordset.h"

#include "Connection.h"
#include "JetError.h"

namespace dao {

Recordset::Recordset(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

Recordset::~Recordset() = default;

void Recordset::checkOpen() const
{
    if (m_closed)
        throw jetError(JetError::ObjectClosed);
}

QString Recordset::Index() const
{
    checkOpen();
    return index();
}

void Recordset::setIndex(const QString &indexName)
{
    checkOpen();
    changeIndex(indexName);
}

void Recordset::Seek(const QString &comparison, const QVariant &key1)
{
    checkOpen();
    seek(comparison, std::span(&key1, 1));
}

void Recordset::Seek(const QString &comparison, const QVariant &key1, const QVariant &key2)
{
    checkOpen();
    const QVariant keys[] = {key1, key2};
    seek(comparison, keys);
}

bool Recordset::NoMatch() const
{
    checkOpen();
    return noMatch();
}

bool Recordset::Eof() const
{
    checkOpen();
    return eof();
}

void Recordset::MoveFirst()
{
    checkOpen();
    moveFirst();
}

void Recordset::MoveNext()
{
    checkOpen();
    if (eof())
        throw jetError(JetError::NoCurrentRecord);
    moveNext();
}

void Recordset::MoveLast()
{
    checkOpen();
    moveLast();
}

long Recordset::RecordCount() const
{
    checkOpen();
    return recordCount();
}

Bookmark Recordset::bookmark() const
{
    checkOpen();
    return {this, position()};
}

void Recordset::setBookmark(const Bookmark &bookmark)
{
    checkOpen();
    if (bookmark.owner != this)
        throw jetError(JetError::InvalidBookmark);
    moveTo(bookmark.position);
}

QVariant Recordset::Fields(const QString &name) const
{
    checkOpen();
    return value(m_fields.ordinal(name));
}

QVariant Recordset::Fields(int ordinal) const
{
    checkOpen();
    return value(m_fields.ordinal(ordinal));
}

int Recordset::FieldCount() const
{
    checkOpen();
    return m_fields.count();
}

QString Recordset::FieldName(int ordinal) const
{
    checkOpen();
    return m_fields.name(ordinal);
}

void Recordset::Close()
{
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
