// Runs a program and prints its own figures on stdout: wall seconds, user and
// system seconds, peak resident memory in kB. The program is started from
// this small process by fork and exec, so that its peak is its own: a
// program started straight from a large one is counted with the large one's
// memory at its exec.
// Usage: measured_run PROGRAM [ARG ...]; exits 1 unless the program ends
// with status 0.
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double since(const struct timespec *start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - start->tv_sec) + double(now.tv_nsec - start->tv_nsec) / 1e9;
}

double seconds(const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double wall = since(&start);
    std::printf("%.6f %.6f %ld\n", wall, seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
