#pragma once

#include "CandidateStep.h"
#include "ConversionEnvironment.h"
#include "HostProcedures.h"

#include <span>

namespace glyphoffice {

// The add-in's driver of one host: what it shows around the candidate dialog,
// and the conversion commands of the Tools items it runs there. The driver is
// built with its row: nothing of it looks the table up.
struct HostDriver {
    office::HostKind host;
    CandidateStep candidateStep;
    // Builds the host's driver with this row and puts its commands among the
    // host's procedures, all running on that one driver.
    void (*addCommands)(HostProcedures &host, const HostDriver &row, const ConversionEnvironment &environment);
};

// The drivers in the order of the host table.
std::span<const HostDriver> hostDrivers();

// The driver of a host; throws std::logic_error for a host the add-in has no
// driver for.
const HostDriver &driverOf(office::HostKind host);

// The conversion commands of a host, on a driver built now with the
// environment given.
HostProcedures conversionCommands(const HostDriver &driver, const ConversionEnvironment &environment);

} // namespace glyphoffice
