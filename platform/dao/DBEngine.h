#pragma once

#include "FileReading.h"
#include "IntegrityCheck.h"
#include "JetCache.h"

#include <filesystem>
#include <memory>

namespace dao {

class Database;

// The database engine; made once, before the first OpenDatabase.
class DBEngine
{
public:
    // Keeps converted Jet files in JetCache::defaultFolder() (XDG_CACHE_HOME
    // as it is when the engine is made). The files it opens are read as
    // `reading` says.
    explicit DBEngine(FileReading reading = FileReading::Mapped);
    explicit DBEngine(std::filesystem::path jetCacheFolder, FileReading reading = FileReading::Mapped);

    // Opens the file read-only, whatever its name ("glyphkeep.mdb"), telling
    // its format by its first bytes: an SQLite file is served as it is; a
    // Jet 3 or Jet 4 file through its converted copy (JetCache), which is
    // served the same way. 3024 for a missing file, 3343 for a file that is
    // no database (text, empty) or a Jet format after Jet 4, 3031 and 3049
    // for Jet files that cannot be converted (JetFileError); none creates a
    // file beside the one opened. An SQLite file passes IntegrityCheck
    // first: 11 when it is damaged. Every error names the file.
    std::shared_ptr<Database> OpenDatabase(const std::filesystem::path &path) const;

private:
    JetCache m_jetCache;
    IntegrityCheck m_integrityCheck;
    FileReading m_reading;
};

} // namespace dao
