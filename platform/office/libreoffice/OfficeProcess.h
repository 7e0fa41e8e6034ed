#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace office::libreoffice::officeProcess {

// Starts the office program with an argument list, tied to this process: it
// stays in this process's group (a terminal's Ctrl+C reaches both), gets
// SIGKILL from the kernel when the thread that started it ends (so also when
// this process is killed), and is ended by this process when it exits or
// ends on SIGTERM, SIGINT, SIGHUP or SIGABRT (handlers installed where the
// program left the default). It starts with umask 077, so what it creates is
// the user's alone, with `environment` ("NAME=value" each) as its whole
// environment: environmentWith() gives this process's with settings of the
// office's own, which so stay out of the process list that every user can
// read. Returns its pid; -1 when it cannot be started.
pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

// This process's environment with the settings ("NAME=value" each) set.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings);

// The strings as the null-ended list that exec and spawn take; valid while
// the strings are.
std::vector<char*> execList(const std::vector<std::string>& strings);

// Ends the process: SIGTERM, then SIGKILL after `patienceMs`; reaps it and
// forgets it.
void end(pid_t pid, int patienceMs);

// The memory of a running process, as the bytes of its pages that are
// resident (0 when it cannot be read).
std::uint64_t residentBytes(pid_t pid);

// The offices this process started that have not been reaped yet.
std::vector<pid_t> started();

// Reaps the process when it has ended; its exit code then, else -1 while it
// runs. A process reaped is forgotten.
int exitCodeIfEnded(pid_t pid);

} // namespace office::libreoffice::officeProcess
