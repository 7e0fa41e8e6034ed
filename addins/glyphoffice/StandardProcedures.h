#pragma once

#include "HostProcedures.h"
#include "MainProgram.h"
#include "WordAddin.h"

namespace glyphoffice {

// The procedures of every host as far as they are built: the symbol buttons
// type their symbol in each host; the conversion commands of Word, Excel,
// PowerPoint and FrontPage run on the environment given; items 4 and 5 start
// the main program and its help.
AddinProcedures standardProcedures(const MainProgram& mainProgram,
                                   ConversionEnvironment environment = ConversionEnvironment::standard());

// The symbol of button k (1 to 9); a null character outside that.
QChar operatorSymbol(int k);

} // namespace glyphoffice
