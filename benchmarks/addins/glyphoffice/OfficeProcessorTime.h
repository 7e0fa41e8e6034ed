#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// The processor time an office process has used in the timed parts of a
// benchmark's runs: on a busy machine the wall clock also holds the waits for
// a processor.
class OfficeProcessorTime {
public:
    explicit OfficeProcessorTime(pid_t office) : office(office) {}

    void start() { from = usedBy(office); }
    void stop() { total += usedBy(office) - from; }
    void report(benchmark::State &state) const { state.counters["office_cpu_ms"] = total / double(state.iterations()); }

    // The processor time a process has used so far: user and system time
    // from /proc/PID/stat (fields 14 and 15), in ms.
    static double usedBy(pid_t process)
    {
        std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2)); // fields from the third on
        std::string skipped;
        for (int field = 3; field < 14; ++field)
            fields >> skipped;
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t office;
    double from = 0;
    double total = 0;
};
