#pragma once

#include "HostProcedures.h"
#include "MainProgram.h"

namespace glyphoffice {

// What runs inside the office process itself, with nothing of Qt's GUI: the
// symbol buttons type their symbol in each host, items 4 and 5 start the main
// program and its help, and the conversion commands say that they are not
// available.
AddinProcedures inOfficeProcedures(const MainProgram& mainProgram);

// The symbol of button k (1 to 9); a null character outside that.
QChar operatorSymbol(int k);

} // namespace glyphoffice
