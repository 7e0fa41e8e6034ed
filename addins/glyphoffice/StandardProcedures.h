#pragma once

#include "InOfficeProcedures.h"
#include "WordAddin.h"

namespace glyphoffice {

// The procedures of every host: those of inOfficeProcedures, with the
// conversion commands of Word, Excel, PowerPoint and FrontPage running on the
// environment given.
AddinProcedures standardProcedures(const MainProgram& mainProgram,
                                   ConversionEnvironment environment = ConversionEnvironment::standard());

} // namespace glyphoffice
