#pragma once

#include <QString>
#include <QStringList>

#include <unordered_map>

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
    // Field names come from the file's schema, not from users: a plain FNV-1a
    // over the folded code units serves, and costs far less than qHash.
    struct FoldedHash {
        size_t operator()(const QString &name) const;
    };
    struct FoldedEqual {
        bool operator()(const QString &a, const QString &b) const;
    };

    QStringList m_names;
    std::unordered_map<QString, int, FoldedHash, FoldedEqual> m_ordinals;
};

} // namespace dao
