#pragma once

#include "EngineError.h"
#include "RuntimeErrors.h"
#include "office/OfficeError.h"

// The reason of the failure being handled, as the office gave it (the
// message of an exception of its API); "Automation error" when it gave none.
QString officeFailureReason();

// Runs a step of document work in an office. A host call that fails (an
// office error, or an error of the office's own API such as a lost
// connection) ends the batch as an automation error; the engine's own errors
// pass as they are.
template <class Step>
auto hostCall(Step step)
{
    try {
        return step();
    } catch (const dao::EngineError &) {
        throw;
    } catch (const office::OfficeError &error) {
        throw runtimeError::automationError(error.message());
    } catch (...) {
        throw runtimeError::automationError(officeFailureReason());
    }
}
