#include "FieldNames.h"

#include "AsciiCase.h"
#include "JetError.h"
#include "Statement.h"

#include <bit>

namespace dao {

namespace {

// Field names come from the file's schema, not from users, and a table has
// a few dozen: the length and the folded first and last code units tell them
// apart well enough, mixed by a multiplication (Fibonacci hashing).
size_t foldedHash(QStringView name)
{
    size_t hash = size_t(name.size());
    if (!name.isEmpty())
        hash = (hash << 16 | foldAscii(name.front().unicode())) << 16 | foldAscii(name.back().unicode());
    return (hash * 11400714819323198485ULL) >> 32;
}

bool foldedEqual(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

FieldNames::FieldNames(const Statement &statement, int firstColumn)
{
    for (int column = firstColumn; column < statement.columnCount(); ++column)
        m_names.append(statement.columnName(column));
    m_slots.resize(std::bit_ceil(size_t(m_names.size()) * 2 + 1));
    const size_t mask = m_slots.size() - 1;
    for (int ordinal = 0; ordinal < m_names.size(); ++ordinal) {
        const size_t hash = foldedHash(m_names[ordinal]);
        size_t i = hash & mask;
        while (m_slots[i].ordinal >= 0
               && !(m_slots[i].hash == hash && foldedEqual(m_names[m_slots[i].ordinal], m_names[ordinal])))
            i = (i + 1) & mask;
        if (m_slots[i].ordinal < 0)
            m_slots[i] = {hash, ordinal};
    }
}

int FieldNames::ordinal(const QString &name) const
{
    const size_t hash = foldedHash(name);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask; m_slots[i].ordinal >= 0; i = (i + 1) & mask) {
        if (m_slots[i].hash == hash && foldedEqual(m_names[m_slots[i].ordinal], name))
            return m_slots[i].ordinal;
    }
    throw jetError(JetError::ItemNotFound);
}
int FieldNames::ordinal(int ordinal) const
{
    if (ordinal < 0 || ordinal >= m_names.size())
        throw jetError(JetError::ItemNotFound);
    return ordinal;
}

QString FieldNames::name(int ordinal) const
{
    return m_names[this->ordinal(ordinal)];
}

} // namespace dao
