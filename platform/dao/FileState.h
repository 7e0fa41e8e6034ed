#pragma once

#include <QString>

#include <filesystem>

namespace dao {

// The name of a file's present state in the engine's cache folder: the hash
// of its full path, its size and its modification time, as
// "<path hash>-<size>-<mtime ns>". A file that changes gets another name;
// every state of one file shares the prefix "<path hash>-".
struct FileState {
    QString prefix;
    QString name;
};

// 3024 when the file cannot be examined.
FileState fileStateOf(const std::filesystem::path &file);

} // namespace dao
