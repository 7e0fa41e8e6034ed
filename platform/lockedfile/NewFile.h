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

// Makes a file without a name in the folder (O_TMPFILE), open for writing,
// which goes with its last descriptor unless it is named: its descriptor, or
// -1 with errno set, EOPNOTSUPP when the file system makes no such file.
// `mode` is that of a new file, less the umask.
int createUnnamedFile(const std::filesystem::path &folder, mode_t mode = 0666);

// Gives a file made by createUnnamedFile a name, which must not exist yet;
// false with errno set (EEXIST when the name is taken, by a link too) when
// it cannot be.
bool nameUnnamedFile(int descriptor, const std::filesystem::path &name);

// Writes all the bytes to the descriptor; false with errno set when it
// cannot.
bool writeAll(int descriptor, QByteArrayView bytes);

} // namespace lockedfile
