#pragma once

#include "InOfficeProcedures.h"
#include "WordAddin.h"

namespace glyphoffice {

// The procedures of every host: those of inOfficeProcedures, with each
// host's conversion commands from its driver, running on the environment
// given.
AddinProcedures standardProcedures(const MainProgram& mainProgram,
                                   ConversionEnvironment environment = ConversionEnvironment::standard());

} // namespace glyphoffice
