#include "PumpingLoad.h"

#include "TList.h"
#include "WaitCursor.h"

PumpingLoad::PumpingLoad(Runs &runs)
    : runs(runs)
    , generation(++runs.generation)
{
    ++runs.running;
}

PumpingLoad::~PumpingLoad()
{
    if (--runs.running == 0 && runs.whenIdle)
        runs.whenIdle();
}

bool PumpingLoad::letEventsRun()
{
    pump.letEventsRun();
    return generation == runs.generation;
}

// The tree takes in the rows added since the last pause only when the pause
// paints: at any other it would show them to no one. Drawing is deferred
// again after every pause, also after one in which an opened row drew the
// tree.
bool PumpingLoad::pause(TList &tree, WaitCursor &busy)
{
    if (pump.paintsNext())
        tree.setRedraw(true);
    busy.showNormal();
    const bool newest = letEventsRun();
    if (newest) {
        tree.setRedraw(false);
        busy.showBusy();
    }
    return newest;
}
