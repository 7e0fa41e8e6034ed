#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>

// The lock file of what one program owns for its life (a batch's temporary
// copies, an office's folder) and another program removes once the owner
// has ended without removing it (killed). The lock file is made new and
// locked (flock) before what it guards, and removed after it; whoever
// removes what it guards holds the lock while doing so. So an owner that is
// still starting is never taken for an ended one, and two programs never
// remove the same thing at once.
namespace lockedfile {

class OwnerLock {
public:
    // Makes the lock file, which must not exist yet, and locks it; nullopt
    // when the name is taken (try another). Throws
    // std::filesystem::filesystem_error when the file cannot be made.
    static std::optional<OwnerLock> create(const std::filesystem::path &file);
    // Locks the lock file of an owner that has ended; nullopt while the
    // owner (or another remover) holds it, or when it is not a regular file
    // of this user. A missing lock file is made, since nothing can be owned
    // without one.
    static std::optional<OwnerLock> takeEnded(const std::filesystem::path &file);

    // Adds bytes to the lock file of an owner: what it owns, for a remover
    // to read should the owner end without removing it. false when they
    // cannot all be written.
    bool append(QByteArrayView bytes);
    // The bytes of the lock file (a remover's, to read what it guards);
    // empty when it cannot be read.
    QByteArray contents() const;

    // Removes the lock file, then lets go of the lock.
    ~OwnerLock();
    OwnerLock(OwnerLock &&other) noexcept;
    OwnerLock &operator=(OwnerLock &&other) noexcept;
    OwnerLock(const OwnerLock &) = delete;
    OwnerLock &operator=(const OwnerLock &) = delete;

private:
    OwnerLock(std::filesystem::path file, int descriptor);
    // Locks the open lock file when it is still the file of that name.
    static std::optional<OwnerLock> lock(const std::filesystem::path &file, int descriptor);
    void release();

    std::filesystem::path file_;
    int descriptor_ = -1;
};

} // namespace lockedfile
