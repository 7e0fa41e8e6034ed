#pragma once

#include "AsciiCase.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace dao {

class Statement;

// The fields of a recordset by ordinal and by name. Names match ignoring the
// case of A-Z; of two fields whose names match so, the first wins.
class FieldNames
{
public:
    FieldNames() = default;
    // The result columns of statement from firstColumn on are fields 0, 1, ...
    FieldNames(const Statement &statement, int firstColumn);
    // The names are fields 0, 1, ...
    explicit FieldNames(QStringList names);

    // Raise the engine error 3265 for a name or ordinal that is no field.
    // Inline: callers find a field by its name at every read.
    int ordinal(const QString &name) const
    {
        const size_t hash = foldedHash(name);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask; m_slots[i].ordinal >= 0; i = (i + 1) & mask) {
            if (m_slots[i].hash == hash && foldedEqual(m_names[m_slots[i].ordinal], name))
                return m_slots[i].ordinal;
        }
        throwNoSuchField();
    }
    int ordinal(int ordinal) const;
    QString name(int ordinal) const;
    int count() const { return int(m_names.size()); }

private:
    // Field names come from the file's schema, not from users, and a table
    // has a few dozen: the length and the folded first and last code units
    // tell them apart well enough, mixed by a multiplication (Fibonacci
    // hashing).
    static size_t foldedHash(QStringView name)
    {
        size_t hash = size_t(name.size());
        if (!name.isEmpty())
            hash = (hash << 16 | foldAscii(name.front().unicode())) << 16 | foldAscii(name.back().unicode());
        return (hash * 11400714819323198485ULL) >> 32;
    }
    static bool foldedEqual(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != b[i] && foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
                return false;
        }
        return true;
    }
    [[noreturn]] static void throwNoSuchField();

    // An open-addressed table of the names' folded hashes, a power of two
    // at least twice the names.
    struct Slot {
        size_t hash = 0;
        int ordinal = -1; // -1: empty
    };

    QStringList m_names;
    std::vector<Slot> m_slots = std::vector<Slot>(1);
};

} // namespace dao
