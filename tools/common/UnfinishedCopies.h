#pragma once

#include "OwnerLock.h"

#include <filesystem>
#include <optional>
#include <string>

// The files a batch writes into one folder while it works on them: each is
// written in a folder of its own inside that folder, made new with mode
// 0700 (so that nobody else can put a file or a link where the copy is
// written), and moved to its final name only once it is finished, so a copy
// under a final name is always whole. A batch holds a lock file in the
// folder for its life, made and locked before any of its temporaries; when
// a batch starts, the temporaries of batches that no longer hold their lock
// (killed ones) are removed, under their lock.
class UnfinishedCopies
{
public:
    // Takes the batch's lock in the folder and removes the temporaries of
    // ended batches there; 75 when the lock file cannot be made.
    explicit UnfinishedCopies(std::filesystem::path folder);
    // Removes any temporary of this batch left behind, then the lock file.
    ~UnfinishedCopies();
    UnfinishedCopies(const UnfinishedCopies &) = delete;
    UnfinishedCopies &operator=(const UnfinishedCopies &) = delete;

    const std::filesystem::path &folder() const { return m_folder; }

    // Makes a new folder for the copy of that final name and gives the
    // copy's name in it (the final name's own); 75 when it cannot be made.
    std::filesystem::path temporaryFor(const std::filesystem::path &finalName) const;

    // Gives the finished copy its final name, replacing a file of that name,
    // and removes its folder; with `permissions` the copy takes them first.
    // 75 when the copy is not a regular file of this user or cannot be
    // renamed (it is then discarded).
    static void finish(const std::filesystem::path &temporary, const std::filesystem::path &finalName,
                       std::optional<std::filesystem::perms> permissions = std::nullopt);
    // Removes the copy and its folder.
    static void discard(const std::filesystem::path &temporary);

    // The final name of a copy of any batch; empty when the path is no
    // copy's.
    static std::filesystem::path finalNameOf(const std::filesystem::path &temporary);

private:
    void removeEndedBatches() const;

    std::filesystem::path m_folder;
    std::string m_token;
    std::optional<lockedfile::OwnerLock> m_lock;
};
