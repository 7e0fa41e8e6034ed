#pragma once

#include "OfficeFixture.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

// Kills the batch's office from a batch's progress pump: each office once,
// at the first pump that finds it, while kills are left.
class BatchOfficeKills {
public:
    // The next `count` offices found are killed.
    void arm(int count) { left_ = count; }

    void operator()()
    {
        bool any = false;
        for (const pid_t pid : OfficeFixture::batchOffices())
            if (left_ > 0 && std::ranges::find(killed_, pid) == killed_.end()) {
                killed_.push_back(pid);
                ::kill(pid, SIGKILL);
                any = true;
            }
        if (any) {
            --left_;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    const std::vector<pid_t>& killed() const { return killed_; }

private:
    int left_ = 0;
    std::vector<pid_t> killed_;
};
