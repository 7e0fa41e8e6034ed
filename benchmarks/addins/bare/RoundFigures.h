#pragma once

// The figures of benchmarks that time their rounds by hand.
#include <algorithm>
#include <chrono>
#include <vector>

namespace roundFigures {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace roundFigures
