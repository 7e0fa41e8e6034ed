#pragma once

#include "HostProcedures.h"
#include "MainProgram.h"

namespace glyphoffice {

// Runs Tools item `toolItem` (1 to 3, a conversion) of the host elsewhere:
// the office hands the document to a program of ours, which shows the
// candidate dialog.
using OutsideRunner = std::function<void(office::Application&, int toolItem)>;

// What runs inside the office process itself, with nothing of Qt's GUI: the
// symbol buttons type their symbol in each host, items 4 and 5 start the main
// program and its help, and the conversion items go to `runOutside` (left
// empty without it).
AddinProcedures guiFreeProcedures(const MainProgram& mainProgram, const OutsideRunner& runOutside = {});

// The symbol of button k (1 to 9); a null character outside that.
QChar operatorSymbol(int k);

} // namespace glyphoffice
