#pragma once

#include "FileReading.h"
#include "IntegrityCheck.h"

#include <filesystem>
#include <memory>

namespace dao {

class Connection;
class JetHeader;

// Converted copies of Jet files, kept in a cache folder so that only the
// first open after a change pays for the conversion.
//
// A copy is an SQLite file named after the Jet file's full path, size and
// modification time, and the format of copies ("<path hash>-<size>-<mtime
// ns>-v<format>.sqlite"): a Jet file that changes is converted again, and the
// copies of its earlier states are then removed. A copy is written under a temporary name and renamed when
// complete, so a copy's name never holds a part-written file.
//
// A copy found damaged when it is opened (IntegrityCheck) is converted again.
//
// The conversion runs in a child process (libmdb may crash or loop on a
// damaged file). When the folder cannot take the copy, the conversion is
// served from memory.
class JetCache
{
public:
    explicit JetCache(std::filesystem::path folder);

    // $XDG_CACHE_HOME/glyphkeep, or ~/.cache/glyphkeep when XDG_CACHE_HOME is
    // unset, empty or relative.
    static std::filesystem::path defaultFolder();
    const std::filesystem::path &folder() const { return m_folder; }

    // A connection to the converted copy of jetFile, converting it when the
    // cache holds no copy of its present state. Raises 3343 for an ACE file
    // (Access 2007 and later), 3031 for a file with a database password,
    // 3049 for one that is encrypted or cannot be read.
    std::shared_ptr<Connection> open(const std::filesystem::path &jetFile, const JetHeader &header,
                                     FileReading reading = FileReading::Mapped) const;

private:
    std::shared_ptr<Connection> soundCopy(const std::filesystem::path &copy, const std::filesystem::path &jetFile,
                                          FileReading reading) const;

    std::filesystem::path m_folder;
    IntegrityCheck m_integrityCheck;
};

} // namespace dao
