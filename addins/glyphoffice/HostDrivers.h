#pragma once

#include "CandidateStep.h"
#include "ConversionEnvironment.h"
#include "HostProcedures.h"

#include <span>

namespace glyphoffice {

// The add-in's driver of one kind of document walk (the host table's walk
// column): what it shows around the candidate dialog, and the conversion
// commands of the Tools items it runs. A host's items run on the driver of
// its row's walk.
struct HostDriver {
    office::TextWalk walk;
    CandidateStep candidateStep;
    // Puts the driver's commands among a host's procedures, all running on
    // one driver of their own.
    void (*addCommands)(HostProcedures &host, const ConversionEnvironment &environment);
};

// The drivers in the order of the walks.
std::span<const HostDriver> hostDrivers();

// The driver of a walk.
const HostDriver &driverOf(office::TextWalk walk);

} // namespace glyphoffice
