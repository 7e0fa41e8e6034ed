#pragma once

#include <QByteArrayView>

#include <sys/types.h>

#include <filesystem>

// Files made where someone else may have planted a name first: the file is
// made new, and a file or a symbolic link already there is neither written
// into nor followed.
namespace lockedfile {

// Makes the file, which must not exist yet, and opens it for writing: its
// descriptor, or -1 with errno set (EEXIST when the name is taken, by a link
// too). `mode` is that of a new file, less the umask.
int createNewFile(const std::filesystem::path &file, mode_t mode = 0666);

// Writes all the bytes to the descriptor; false with errno set when it
// cannot.
bool writeAll(int descriptor, QByteArrayView bytes);

} // namespace lockedfile
