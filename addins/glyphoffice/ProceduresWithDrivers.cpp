/*
 * Adds each driver row's conversion commands to the GUI-free procedures, creating the host's map
 * entry when it has none.
 */
#include "ProceduresWithDrivers.h"

#include "ConversionDrivers.h"

namespace glyphoffice {

AddinProcedures proceduresWithDrivers(const MainProgram& mainProgram, ConversionEnvironment environment)
{
    AddinProcedures procedures = guiFreeProcedures(mainProgram);
    for (const HostDriver& driver : hostDrivers())
        driver.addCommands(procedures.hosts[driver.host], driver, environment);
    return procedures;
}

} // namespace glyphoffice
