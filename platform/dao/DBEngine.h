#pragma once

#include <filesystem>
#include <memory>

namespace dao {

class Database;

// The database engine; made once, before the first OpenDatabase.
class DBEngine
{
public:
    // Opens the file read-only. Its format is SQLite whatever its name
    // ("glyphkeep.mdb"). 3024 for a missing file, 3343 for a file that is no
    // database (text, empty); neither creates a file.
    std::shared_ptr<Database> OpenDatabase(const std::filesystem::path &path) const;
};

} // namespace dao
