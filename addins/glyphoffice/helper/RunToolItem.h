#pragma once

#include "glyphoffice/ConversionEnvironment.h"
#include "glyphoffice/ToolItemCommand.h"

namespace glyphoffice {

// Runs a conversion item for the add-in inside the office, in this process:
// connects to the office over the command's socket, takes the document of the
// frame it offers, and runs the item on it as a click would (the host's
// procedures, the candidate dialog of the environment). Throws OfficeError
// when the office cannot be reached or offers no such frame.
void runToolItem(const ToolItemCommand& command, const ConversionEnvironment& environment);

} // namespace glyphoffice
