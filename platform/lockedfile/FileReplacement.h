#pragma once

#include "RemovedOnSignal.h"

#include <QByteArray>

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>

// Files written whole under a name that someone else may have planted: the
// name is never opened for writing. The new bytes go into a temporary file
// made in the same folder, unnamed (O_TMPFILE) where the file system allows,
// else exclusively under the file's name, ".~gk" and six random letters; it
// gets that name only when it is complete, and a rename puts it in place of
// the file's, so a symbolic link standing there is replaced, never followed,
// and a reader sees the old or the new contents, never half of either. A
// process killed at any moment leaves no file, but for that last moment or
// where the file system makes no unnamed file: removeLeftoverTemporaries
// then takes away what it left.
//
// Failures are std::filesystem::filesystem_error, naming the file (path1)
// and what failed (code).
namespace lockedfile {

class FileReplacement {
public:
    // Makes the temporary file at once, so that a folder that takes no new
    // file is known before any work is done.
    explicit FileReplacement(std::filesystem::path file);
    // Removes the temporary file unless it was put in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    const std::filesystem::path &file() const { return file_; }
    // Writes `bytes` and renames them over the name. The file gets `mode`
    // when given, else the mode of the file it replaces, else that of a new
    // file (0666 less the umask).
    void commit(const QByteArray &bytes, std::optional<mode_t> mode = std::nullopt);
    // The same with the bytes made part by part: `produce` hands each part
    // to the writer it is given.
    using Writer = std::function<void(QByteArrayView)>;
    void commit(const std::function<void(const Writer &)> &produce, std::optional<mode_t> mode = std::nullopt);
    // Puts `existing` in place under the name as a second name of the same
    // file, which costs no copy; false, with nothing changed, where that
    // cannot be: `existing` has another name already (a copy would then
    // change with it), lies on another file system, or the file system
    // refuses the link.
    bool commitLinkOf(const std::filesystem::path &existing);

private:
    // Makes the temporary file under a name of its own; its descriptor, or
    // -1 (errno) when it cannot.
    int makeNamed();
    // Gives the unnamed temporary file a name beside the file's; false
    // (errno) when it cannot.
    bool name();

    std::filesystem::path file_;
    std::filesystem::path temporary_; // its name, while it has one
    int descriptor_ = -1;
    std::optional<RemovedOnSignal> removedOnSignal_; // the temporary file, should a signal end the process
};

// Removes the temporary files that replacements of the file made and left
// behind, killed before they ended: those of this user under the names they
// take that no live replacement holds.
void removeLeftoverTemporaries(const std::filesystem::path &file);

// The whole file's bytes, by its name as the system gives it.
QByteArray readFile(const std::filesystem::path &file);

// FILE~, the name under which a file's previous version is kept.
std::filesystem::path previousVersionName(const std::filesystem::path &file);

// Keeps the file's current bytes as FILE~, with the file's mode, through a
// FileReplacement: an old FILE~ (or a link of that name) is replaced, never
// written into. The second form puts them into a replacement of FILE~ made
// beforehand.
void keepPreviousVersion(const std::filesystem::path &file);
void keepPreviousVersion(const std::filesystem::path &file, FileReplacement &previous);

// As keepPreviousVersion, for a file that is about to be replaced by a rename
// (never written in place): FILE~ is then the file as it is under a second
// name where commitLinkOf allows, else a copy.
void keepReplacedVersion(const std::filesystem::path &file, FileReplacement &previous);

} // namespace lockedfile
