#pragma once

#include <QString>
#include <QStringList>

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

    // Raise the engine error 3265 for a name or ordinal that is no field.
    int ordinal(const QString &name) const;
    int ordinal(int ordinal) const;
    QString name(int ordinal) const;
    int count() const { return int(m_names.size()); }

private:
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
