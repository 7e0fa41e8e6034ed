#pragma once

#include <QByteArray>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// Files that several programs read and change at once (the registry hives, the
// missing-character log). Readers take no lock: a file is only ever replaced
// whole, through a temporary file in its folder and a rename, so a reader sees
// the old or the new contents, never half of either. Writers serialise on an
// advisory lock (flock) on "<file>.lock" beside the file, so a change made by
// one program between another's read and write is never lost.
namespace lockedfile {

// The file's bytes; empty when it does not exist; nullopt when it exists but
// cannot be read.
std::optional<QByteArray> read(const std::filesystem::path &file);

enum class Update {
    Written,     // the edited contents replaced the file
    Unchanged,   // the edit declined; the file was not touched
    ReadFailed,  // the file exists but cannot be read; not touched
    LockFailed,  // the lock file cannot be created or locked
    WriteFailed, // the new contents could not be written; the file is as it was
};

// Takes the lock, reads the file (empty when missing), hands its bytes to
// `edit`, and when `edit` returns true writes the bytes it left in place of
// the file, creating the file's folder when missing. Blocks while another
// writer holds the lock.
Update update(const std::filesystem::path &file, const std::function<bool(QByteArray &)> &edit);

// The same for files that change together, all under the first file's lock:
// `edit` gets the bytes of each, in order, and every file whose bytes it
// changed is written, in order. A write that fails stops the others.
Update update(const std::vector<std::filesystem::path> &files,
              const std::function<bool(std::vector<QByteArray> &)> &edit);

} // namespace lockedfile
