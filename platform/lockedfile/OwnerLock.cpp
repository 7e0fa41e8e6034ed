/*
 * OwnerLock is a move-only owner of one descriptor that holds an exclusive flock on a lock file.
 * create makes the file new with mode 0600; takeEnded opens an existing one. Both go through lock,
 * which keeps the descriptor only if the flock is won and the name still refers to that same
 * regular file of this user. Release unlinks the name before closing.
 */
#include "OwnerLock.h"

#include "FileReplacement.h"
#include "NewFile.h"

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lockedfile {

OwnerLock::OwnerLock(std::filesystem::path file, int descriptor)
    : file_(std::move(file))
    , descriptor_(descriptor)
{
}

OwnerLock::OwnerLock(OwnerLock &&other) noexcept
    : file_(std::move(other.file_))
    , descriptor_(std::exchange(other.descriptor_, -1))
{
}

OwnerLock &OwnerLock::operator=(OwnerLock &&other) noexcept
{
    if (this != &other) {
        // This object's own lock file is removed and unlocked before it takes over the other's.
        release();
        file_ = std::move(other.file_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

OwnerLock::~OwnerLock()
{
    release();
}

void OwnerLock::release()
{
    // Unlinking while still locked matters: if the descriptor were closed first, a remover could
    // lock the file and then lose it to this unlink.
    if (descriptor_ < 0)
        return;
    ::unlink(file_.c_str());
    ::close(descriptor_); // closing the only descriptor lets go of the flock
    descriptor_ = -1;
}

bool OwnerLock::append(QByteArrayView bytes)
{
    // Returns false after release or a move.
    return descriptor_ >= 0 && writeAll(descriptor_, bytes);
}

QByteArray OwnerLock::contents() const
{
    try {
        return readFile(file_);
    } catch (const std::filesystem::filesystem_error &) {
        // Every read error gives empty bytes, the same as an empty file.
        return {};
    }
}

std::optional<OwnerLock> OwnerLock::create(const std::filesystem::path &file)
{
    const int descriptor = createNewFile(file, 0600);
    if (descriptor < 0) {
        // EEXIST tells the caller to try another name; any other failure throws.
        if (errno == EEXIST)
            return std::nullopt;
        throw std::filesystem::filesystem_error("cannot make the lock file", file,
                                                std::error_code(errno, std::generic_category()));
    }
    // A remover may take the new file for an ended owner's until it is
    // locked here: then it is removed, or about to be, and the name is lost.
    return lock(file, descriptor);
}

std::optional<OwnerLock> OwnerLock::takeEnded(const std::filesystem::path &file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? create(file) : std::nullopt;
    return lock(file, descriptor);
}

std::optional<OwnerLock> OwnerLock::lock(const std::filesystem::path &file, int descriptor)
{
    int locked;
    // LOCK_NB fails at once while someone else holds the lock; only EINTR is retried.
    do
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    struct stat opened {}, named {};
    // Between open and flock, a remover may have unlinked the name and another program may have
    // made a new file there. Matching the device and inode from lstat proves the locked file is
    // still the named one. A symbolic link at the name never matches.
    if (locked == 0 && ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && ::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        return OwnerLock(file, descriptor);
    ::close(descriptor);
    return std::nullopt;
}

} // namespace lockedfile
