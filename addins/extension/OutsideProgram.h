#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <sys/types.h>

namespace addinextension {

// A program of ours started from inside the office, by its path with an
// argument list. The program gets the office's environment and the bootstrap
// of the office's UNO runtime, so it can connect back; a thread of the office
// waits for the child and collects it when it ends. It is spawned without a
// copy of the office's memory (posix_spawn), so neither the start nor the
// office's work after it pays for one.
class OutsideProgram {
public:
    // Starts the program and returns at once; null when it cannot be started.
    static std::unique_ptr<OutsideProgram> start(const QString& program, const QStringList& arguments);
    OutsideProgram(const OutsideProgram&) = delete;
    OutsideProgram& operator=(const OutsideProgram&) = delete;

    bool running() const;
    // Asks the program to bring the window it shows to the front (SIGUSR1,
    // which our programs take for that).
    void callToFront() const;

private:
    OutsideProgram(pid_t pid, std::shared_ptr<std::atomic<bool>> ended) : pid_(pid), ended_(std::move(ended)) {}

    pid_t pid_;
    std::shared_ptr<std::atomic<bool>> ended_; // set by the thread that collects the child
};

} // namespace addinextension
