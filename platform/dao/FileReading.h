#pragma once

namespace dao {

// How the pages of an open database file are read.
enum class FileReading {
    // The file is mapped into memory: a page read is not copied, which pays
    // over a long session of many reads.
    Mapped,
    // Pages are read into the connection's own cache: opening and closing the
    // file cost less (no page is mapped in or out), which pays for a few
    // lookups.
    Paged,
};

} // namespace dao
