#include "RemovedOnSignal.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace lockedfile {
namespace {

// A registered file, read by the signal handler: its name is only read
// while the slot is armed, and only written while the slot is being filled.
struct Slot {
    enum State { Free, Filling, Armed };
    std::atomic<int> state{Free};
    char name[PATH_MAX]{}; // zero, so that the table needs no start-up code
};
std::array<Slot, 16> slots;
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
std::array<std::atomic<void (*)()>, 4> cleanups{};

// Async-signal-safe: removes the armed files, then lets the signal do what
// it would have done.
void removeAndEnd(int signal)
{
    for (Slot &slot : slots)
        if (slot.state.load() == Slot::Armed)
            ::unlink(slot.name);
    for (const auto &cleanup : cleanups)
        if (void (*const run)() = cleanup.load())
            run();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void removeFilesOnSignal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction current {};
            if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL
                || (current.sa_flags & SA_SIGINFO))
                continue;
            struct sigaction removing {};
            removing.sa_handler = removeAndEnd;
            sigemptyset(&removing.sa_mask);
            sigaction(signal, &removing, nullptr);
        }
    });
}

void alsoOnSignal(void (*cleanup)())
{
    for (auto &slot : cleanups) {
        void (*free)() = nullptr;
        if (slot.compare_exchange_strong(free, cleanup))
            return;
    }
}

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path &file)
{
    const std::string &name = file.native();
    if (name.size() >= PATH_MAX)
        return;
    for (int i = 0; i < int(slots.size()); ++i) {
        int free = Slot::Free;
        if (slots[size_t(i)].state.compare_exchange_strong(free, Slot::Filling)) {
            std::memcpy(slots[size_t(i)].name, name.c_str(), name.size() + 1);
            slots[size_t(i)].state.store(Slot::Armed);
            slot = i;
            return;
        }
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    if (slot >= 0)
        slots[size_t(slot)].state.store(Slot::Free);
}

} // namespace lockedfile
