#include "PumpingLoad.h"

#include "TList.h"
#include "WaitCursor.h"

#include <QCoreApplication>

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
    QCoreApplication::processEvents();
    return generation == runs.generation;
}

bool PumpingLoad::pause(TList &tree, WaitCursor &busy)
{
    tree.setRedraw(true);
    busy.showNormal();
    const bool newest = letEventsRun();
    if (newest) {
        tree.setRedraw(false);
        busy.showBusy();
    }
    return newest;
}
