#pragma once

#include <QByteArrayView>

#include <filesystem>

namespace profile {

// Replaces `file` with `contents` in one step, so that a reader, or the file
// after a crash at any moment, has the old bytes or the new ones and never a
// mix: the bytes go to a temporary file beside it, named "<file>.XXXXXX",
// reach the disk, and the temporary file is then renamed over `file`.
//
// The temporary file is locked (flock) while it is written. Temporary files
// of that name that nobody locks were left by a writer that died before its
// rename: each replacement removes them. A replacement that fails removes its
// own.
//
// An existing file keeps its permissions; a new one gets 0666 less the umask.
// false, with `file` as it was, when the folder is missing, `file` is a
// folder or not writable, or a step fails (full disk).
bool replaceFile(const std::filesystem::path &file, QByteArrayView contents);

} // namespace profile
