#pragma once

#include <QString>

#include <vector>

namespace dao {

// A table as a converted database holds it: its fields in order, each with
// the kind of value SQLite stores for it, and its indexes.
struct TableDefinition {
    enum class Type { Integer, Real, Text, Blob };

    struct Field {
        QString name;
        Type type;
    };

    struct Key {
        QString field;
        bool descending = false;
    };

    struct Index {
        QString name; // as the table names it; stored as "table.name"
        std::vector<Key> keys;
        bool unique = false;
    };

    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
};

} // namespace dao
