#pragma once

#include "EngineError.h"
#include "office/OfficeError.h"

// A step of a conversion run that fails (a host call, a database call, a
// save) is skipped and the run goes on with the next step.
template <class Step> void skipOnFailure(Step step)
{
    try {
        step();
    } catch (const office::OfficeError &) {
    } catch (const dao::EngineError &) {
    }
}
