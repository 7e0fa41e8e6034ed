#include "FieldNames.h"

#include "AsciiCase.h"
#include "JetError.h"
#include "Statement.h"

#include <algorithm>

namespace dao {

size_t FieldNames::FoldedHash::operator()(const QString &name) const
{
    size_t hash = 14695981039346656037ULL; // FNV-1a, 64 bits
    for (QChar c : name) {
        hash ^= foldAscii(c.unicode());
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool FieldNames::FoldedEqual::operator()(const QString &a, const QString &b) const
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](QChar x, QChar y) { return foldAscii(x.unicode()) == foldAscii(y.unicode()); });
}

FieldNames::FieldNames(const Statement &statement, int firstColumn)
{
    for (int column = firstColumn; column < statement.columnCount(); ++column) {
        const QString name = statement.columnName(column);
        m_ordinals.try_emplace(name, int(m_names.size()));
        m_names.append(name);
    }
}

int FieldNames::ordinal(const QString &name) const
{
    const auto found = m_ordinals.find(name);
    if (found == m_ordinals.end())
        throw jetError(JetError::ItemNotFound);
    return found->second;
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
