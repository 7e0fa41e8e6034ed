/*
 * Builds the add-in's procedures from the in-office set, then lets each host driver add its
 * conversion commands to its own host's entry.
 */
#include "StandardProcedures.h"

#include "ConversionDrivers.h"

namespace glyphoffice {

AddinProcedures standardProcedures(const MainProgram& mainProgram, ConversionEnvironment environment)
{
    AddinProcedures procedures = inOfficeProcedures(mainProgram);
    for (const HostDriver& driver : hostDrivers())
        driver.addCommands(procedures.hosts[driver.host], driver, environment);
    return procedures;
}

} // namespace glyphoffice
