#pragma once

#include "GuiFreeProcedures.h"
#include "WordAddin.h"

namespace glyphoffice {

// The procedures of every host: those of guiFreeProcedures, with each
// host's conversion commands from its driver, running on the environment
// given.
AddinProcedures proceduresWithDrivers(const MainProgram& mainProgram,
                                   ConversionEnvironment environment = ConversionEnvironment::standard());

} // namespace glyphoffice
