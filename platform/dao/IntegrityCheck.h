#pragma once

#include <QString>

#include <filesystem>
#include <optional>

namespace dao {

class Connection;

// SQLite's quick check of a database file as it is opened, so that damage
// stops the open rather than a later read. The check reads every page of the
// file once; a file found sound is remembered by its state (FileState) in a
// list in the engine's cache folder, so that a file that has not changed
// since is not checked again: that costs a look at the file's size and time
// and a read of the list. The list keeps the latest states of its files only
// (a few hundred), and a list that cannot be written only costs the next
// open another check.
class IntegrityCheck
{
public:
    explicit IntegrityCheck(const std::filesystem::path &cacheFolder);

    // Raises 11 ("database disk image is malformed: " and what the check
    // found) when the file that connection reads is damaged, or SQLite's
    // error when the check cannot read it at all.
    void check(Connection &connection) const;
    // What the check found wrong in the file; nullopt when it is sound.
    std::optional<QString> damage(Connection &connection) const;

private:
    bool isKnownSound(const QString &state) const;
    void rememberSound(const QString &prefix, const QString &state) const;

    std::filesystem::path m_list;
};

} // namespace dao
