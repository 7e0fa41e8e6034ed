/*
 * Looks up a recordset's fields, taken from a statement's result columns or from a name list. The
 * constructor fills an open-addressed table of folded hashes, which the inline ordinal(name)
 * probes. ordinal(int) and name check bounds and raise 3265, as a failed name lookup does.
 */
#include "FieldNames.h"

#include "AsciiCase.h"
#include "JetError.h"
#include "Statement.h"

#include <bit>

namespace dao {

namespace {

QStringList columnNames(const Statement &statement, int firstColumn)
{
    QStringList names;
    for (int column = firstColumn; column < statement.columnCount(); ++column)
        names.append(statement.columnName(column));
    return names;
}

} // namespace

FieldNames::FieldNames(const Statement &statement, int firstColumn)
    : FieldNames(columnNames(statement, firstColumn))
{
}

FieldNames::FieldNames(QStringList names)
    : m_names(std::move(names))
{
    // Slot count is the power of two at or above 2n+1: 3 names give 7, then 8 slots. At least one
    // slot always stays empty, so every probe ends.
    m_slots.resize(std::bit_ceil(size_t(m_names.size()) * 2 + 1));
    const size_t mask = m_slots.size() - 1;
    for (int ordinal = 0; ordinal < m_names.size(); ++ordinal) {
        const size_t hash = foldedHash(m_names[ordinal]);
        size_t i = hash & mask;
        while (m_slots[i].ordinal >= 0
               && !(m_slots[i].hash == hash && foldedEqual(m_names[m_slots[i].ordinal], m_names[ordinal])))
            i = (i + 1) & mask;
        // A later name that matches an earlier one stops on the earlier slot and is not stored, so
        // the first ordinal wins.
        if (m_slots[i].ordinal < 0)
            m_slots[i] = {hash, ordinal};
    }
}

void FieldNames::throwNoSuchField()
{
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
