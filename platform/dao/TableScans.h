#pragma once

#include "PooledStatement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dao {

class OrderedScan;
class RowReader;

// What a table recordset prepares on its table: the reads by rowid, the walks
// of each index with the fields they read, and which fields its callers
// read. A recordset that closes hands them to its connection, so that the
// next recordset opened on the table prepares nothing again and reads, from
// its first Seek, what the callers of the table read.
struct TableScans {
    // The ordinals of the fields a scan reads, ascending; none: every field.
    using FieldSet = std::vector<int>;

    struct FieldScan {
        std::unique_ptr<OrderedScan> scan;
        std::vector<int> columnOf; // by ordinal: the field's column in a row the scan reads, -1 none
    };

    struct IndexScans {
        QStringList keyNames;
        bool unique = false; // no two rows share all the keys (none Null)
        QList<int> keyColumns; // in a row read as "SELECT rowid, *"
        std::map<FieldSet, FieldScan> byFields; // by the fields read
    };

    TableScans(std::unique_ptr<RowReader> rows, int fieldCount);
    ~TableScans();

    std::unique_ptr<RowReader> rows;
    PooledStatement count;
    std::unordered_map<QString, IndexScans> byIndex; // by index name with A-Z folded
    FieldSet scanFields;         // the fields the next walks read
    std::vector<char> scanReads; // by ordinal: in scanFields (bool)
    bool fieldsChosen = false;   // by the callers' reads; before them every field
};

} // namespace dao
