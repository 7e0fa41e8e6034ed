/*
 * Starts office programs as children and keeps their pids in a fixed table of atomic slots, which
 * the exit hook and the signal handlers read without locks. start() installs those hooks once,
 * forks, execs and records the child. end() and exitCodeIfEnded() reap a child and clear its slot,
 * and started() lists the slots still set. killRunning() empties every slot and sends SIGKILL to
 * each pid it took.
 */
#include "OfficeProcess.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace office::libreoffice::officeProcess {

namespace {

// The offices this process runs, read by the signal handlers (lock-free).
std::array<std::atomic<pid_t>, 16> running{};

// Takes the first empty slot; when all 16 are taken, the pid is not recorded, and the hooks will
// not end it.
void remember(pid_t pid)
{
    for (auto& slot : running) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, pid))
            return;
    }
}

void forget(pid_t pid)
{
    for (auto& slot : running) {
        pid_t expected = pid;
        slot.compare_exchange_strong(expected, 0);
    }
}

void killRunning()
{
    for (auto& slot : running) {
        // exchange(0) sends each pid SIGKILL at most once, even when the exit hook and a handler
        // both run.
        const pid_t pid = slot.exchange(0);
        if (pid > 0)
            ::kill(pid, SIGKILL);
    }
}

// Async-signal-safe: ends the offices, then lets the signal do what it
// would have done.
void endWithSignal(int signal)
{
    killRunning();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void tieToThisProcess()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // call_once installs the hooks only once, however many offices are started.
        std::atexit(killRunning);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGABRT}) {
            struct sigaction current {};
            // sa_handler shares its storage with sa_sigaction, so SA_SIGINFO is checked too; a
            // handler the program set itself stays in place.
            if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL
                && !(current.sa_flags & SA_SIGINFO)) {
                struct sigaction ending {};
                ending.sa_handler = endWithSignal;
                sigemptyset(&ending.sa_mask);
                sigaction(signal, &ending, nullptr);
            }
        }
    });
}

} // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& settings)
{
    const auto nameOf = [](const std::string& setting) { return setting.substr(0, setting.find('=')); };
    std::vector<std::string> environment;
    // Example: with LANG=C in the environment and settings {"LANG=C.UTF-8"}, LANG=C is dropped and
    // LANG=C.UTF-8 comes last.
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting = *entry;
        if (std::none_of(settings.begin(), settings.end(), [&](const std::string& own) { return nameOf(own) == nameOf(setting); }))
            environment.push_back(setting);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

std::vector<char*> execList(const std::vector<std::string>& strings)
{
    std::vector<char*> list;
    for (const auto& string : strings)
        list.push_back(const_cast<char*>(string.c_str()));
    list.push_back(nullptr);
    return list;
}

pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    tieToThisProcess();
    // Both lists are built before fork, because the child may only make async-signal-safe calls
    // and allocating memory is not one.
    std::vector<char*> argv = execList(arguments);
    std::vector<char*> envp = execList(environment);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        umask(077);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the death signal was set, and then no signal will come,
        // so the child stops at once.
        if (getppid() != parent)
            _exit(127);
        // execve searches no PATH, so arguments[0] must be the program's path; 127 is the exit
        // code when it cannot be run.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid > 0)
        remember(pid);
    return pid;
}

void end(pid_t pid, int patienceMs)
{
    // kill() with 0 or a negative pid would signal a process group or every process, so only a
    // real pid is signalled.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    int status = 0;
    // Polls every 50 ms. Once the child is reaped, waitpid returns its pid, and it returns -1 when
    // the pid is no child of this process; either result ends the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    forget(pid);
}

std::uint64_t residentBytes(pid_t pid)
{
    // statm: the sizes in pages, the whole program's first, the resident
    // part's second.
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * std::uint64_t(sysconf(_SC_PAGESIZE));
}

std::vector<pid_t> started()
{
    std::vector<pid_t> pids;
    for (const auto& slot : running)
        if (const pid_t pid = slot.load(); pid > 0)
            pids.push_back(pid);
    return pids;
}

int exitCodeIfEnded(pid_t pid)
{
    int status = 0;
    // waitpid gives 0 while the child runs and -1 on error, and both report -1 here; a child ended
    // by a signal reports 0.
    if (waitpid(pid, &status, WNOHANG) != pid)
        return -1;
    forget(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

} // namespace office::libreoffice::officeProcess
