#include "OfficeProcess.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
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
        std::atexit(killRunning);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGABRT}) {
            struct sigaction current {};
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

pid_t start(const std::vector<std::string>& arguments, const std::optional<std::vector<std::string>>& environment)
{
    tieToThisProcess();
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment) {
        for (const auto& entry : *environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        umask(077);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        execve(argv[0], argv.data(), environment ? envp.data() : environ);
        _exit(127);
    }
    if (pid > 0)
        remember(pid);
    return pid;
}

void end(pid_t pid, int patienceMs)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    int status = 0;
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
    if (waitpid(pid, &status, WNOHANG) != pid)
        return -1;
    forget(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

} // namespace office::libreoffice::officeProcess
