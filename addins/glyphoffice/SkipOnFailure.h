#pragma once

#include "EngineError.h"
#include "office/DocumentWalk.h"
#include "office/OfficeError.h"

#include <functional>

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

// A conversion run's walk of a converted copy and its source: a step of the
// walk that fails is skipped.
template <class Visitor> class SkippingSteps : public Visitor {
public:
    void step(const std::function<void()> &step) override { skipOnFailure(step); }
};
