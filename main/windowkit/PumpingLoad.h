#pragma once

#include "EventPump.h"

#include <functional>

class TList;
class WaitCursor;

// One run of a loader that lets pending events run while it works. A run
// started while another of the same window is paused is the newer request
// and wins: the older run, once its pause returns, stops without touching
// the tree again. Main thread only.
class PumpingLoad
{
public:
    // The window's bookkeeping of its runs.
    struct Runs {
        int generation = 0; // the newest run's number
        int running = 0;    // runs started and not yet ended
        std::function<void()> whenIdle; // after the last running run ends
    };

    explicit PumpingLoad(Runs &runs);
    ~PumpingLoad();
    PumpingLoad(const PumpingLoad &) = delete;
    PumpingLoad &operator=(const PumpingLoad &) = delete;

    // Lets pending events run; false when a newer run started meanwhile.
    bool letEventsRun();
    // The same with the normal pointer while events run, and the tree drawn
    // when the pause paints.
    bool pause(TList &tree, WaitCursor &busy);

private:
    Runs &runs;
    const int generation;
    EventPump pump;
};
