#pragma once

#include <filesystem>

namespace office::libreoffice {

// The folders of the offices this user's programs start, under one folder
// of mode 0700 ($XDG_CACHE_HOME/glyphkeep/office, by default under
// ~/.cache): a folder for each running office (its profile, its extension
// cache), locked while that office's program lives, and one prepared
// profile that new offices start from.
class OfficeFolders {
public:
    // Makes the running office's folder and takes its lock; first removes
    // the folders of offices whose programs ended without removing theirs
    // (killed ones). Throws OfficeError when the folder cannot be made.
    OfficeFolders();
    // Removes the folder and releases the lock.
    ~OfficeFolders();
    OfficeFolders(const OfficeFolders&) = delete;
    OfficeFolders& operator=(const OfficeFolders&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path profile() const { return folder_ / "profile"; }

    // Copies the prepared profile into this office's profile; false when
    // there is none.
    bool takePreparedProfile() const;
    // Keeps this office's profile, once it has started, as the prepared one
    // (when none is kept yet).
    void keepAsPrepared() const;
    // Drops the prepared profile (an office did not start from it) and
    // empties this office's profile.
    void dropPreparedProfile() const;

    // The folder that holds them all.
    static std::filesystem::path base();

private:
    std::filesystem::path folder_;
    int lock_ = -1;
};

} // namespace office::libreoffice
