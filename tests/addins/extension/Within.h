#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Whether the condition holds within the patience, looked at every 20 ms.
inline bool within(std::chrono::seconds patience, const std::function<bool()> &condition)
{
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
