#pragma once

#include "OwnerLock.h"

#include <filesystem>
#include <optional>

namespace office::libreoffice {

// The folders of the offices this user's programs start, under one folder
// of mode 0700 ($XDG_CACHE_HOME/glyphkeep/office, by default under
// ~/.cache): a folder for each running office (its profile, its extension
// cache), locked while that office's program lives, and one prepared
// profile that new offices start from. A folder's lock file is made and
// locked before the folder and removed after it, and a program that removes
// the folder of an ended office holds its lock while it does.
class OfficeFolders {
public:
    // Takes the lock of the running office's folder, removes the folders of
    // offices whose programs ended without removing theirs (killed ones),
    // and makes the folder. Throws OfficeError when the lock or the folder
    // cannot be made.
    OfficeFolders();
    // Removes the folder and releases the lock.
    ~OfficeFolders();
    OfficeFolders(const OfficeFolders&) = delete;
    OfficeFolders& operator=(const OfficeFolders&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& profile() const { return profile_; }
    // Gives the profile a new path in the folder.
    void moveProfile();

    // Copies the prepared profile into this office's profile; false when
    // there is none.
    bool takePreparedProfile() const;
    // Keeps this office's profile, once it has started, as the prepared one
    // (when none is kept yet).
    void keepAsPrepared() const;
    // Keeps this office's profile as the prepared one in place of the one
    // kept (which lacks what this one has).
    void replacePrepared() const;
    // Drops the prepared profile (an office did not start from it) and
    // empties this office's profile.
    void dropPreparedProfile() const;

    // The folder that holds them all.
    static std::filesystem::path base();

private:
    // Removes the prepared profile by way of `aside` in this folder.
    void removePrepared(const char* aside) const;

    std::filesystem::path folder_;
    std::filesystem::path profile_;
    int profileMoves_ = 0;
    std::optional<lockedfile::OwnerLock> lock_;
};

} // namespace office::libreoffice
