#pragma once

#include <QtGlobal>

namespace dao {

// A saved position of one recordset, to go back to with its setBookmark.
// Another recordset refuses it (3159).
struct Bookmark {
    const void *owner = nullptr;
    qint64 position = 0; // a table recordset: the rowid; an SQL recordset: the row number

    bool operator==(const Bookmark &) const = default;
};

} // namespace dao
