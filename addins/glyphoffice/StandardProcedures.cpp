#include "StandardProcedures.h"

#include "HostDrivers.h"

namespace glyphoffice {

AddinProcedures standardProcedures(const MainProgram& mainProgram, ConversionEnvironment environment)
{
    AddinProcedures procedures = inOfficeProcedures(mainProgram);
    for (const office::HostDescription& row : office::hostTable())
        driverOf(row.walk).addCommands(procedures.hosts[row.kind], environment);
    return procedures;
}

} // namespace glyphoffice
