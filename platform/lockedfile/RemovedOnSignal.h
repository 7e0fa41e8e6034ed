#pragma once

#include <filesystem>

// Files that the process removes when a signal ends it (Ctrl+C, kill, a
// closed terminal), so that a replacement under way at that moment leaves
// no temporary file behind.
namespace lockedfile {

// From now on SIGINT, SIGTERM and SIGHUP first remove the files registered
// at that moment, then end the process as they would have. A signal the
// process already handles is left to its own handler.
void removeFilesOnSignal();

// A further cleanup for such a signal, run after the files are removed; it
// must be async-signal-safe. Up to 4 are registered; a further one is not.
void alsoOnSignal(void (*cleanup)());

// While this lives, a signal that ends the process removes the file. Up to
// 16 files are registered at once; a further one is not.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const std::filesystem::path &file);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal &) = delete;
    RemovedOnSignal &operator=(const RemovedOnSignal &) = delete;

private:
    int slot = -1;
};

} // namespace lockedfile
