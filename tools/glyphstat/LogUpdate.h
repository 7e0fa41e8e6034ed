#pragma once

#include <QString>

#include <filesystem>
#include <functional>

// What the log viewer does with the missing-character log (usrglyf.txt and
// its companion for what code page 950 cannot hold, taken as one log),
// through the log's own file functions. Error 75 (path/file access) when the
// file exists but cannot be read, or cannot be rewritten.
namespace logUpdate {

// The number of entries in the log; 0 when there is no log.
int CountEntries(const std::filesystem::path &log);

// Seeks every entry of the log (EntryInDatabase), then drops the resolved
// ones from the file: the lines left keep their order and their bytes, and
// entries that another program added meanwhile stay. When nothing is
// resolved the file is not touched; a failure during the lookups leaves it
// as it was. Returns the number of entries left.
int updateLog(const std::filesystem::path &log, const std::function<bool(const QString &)> &EntryInDatabase);

} // namespace logUpdate
