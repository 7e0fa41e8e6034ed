#pragma once

#include "RunToolItem.h"

#include <functional>

namespace glyphoffice {

// Serves the office that started this program (glyphoffice serve SOCKET):
// one connection for every run, one run per request line of the standard
// input, each answered there with a line once it has ended. `prepare` runs
// once connected, before the first request is read. Returns when the input
// ends (the office closed it, or ended) or the connection does; throws
// OfficeError when the office cannot be reached.
void serveOffice(const ServeCommand& command, const std::function<void(ToolItemRunner&)>& prepare,
                 const std::function<void(ToolItemRunner&, const ToolItemCommand&)>& run);

} // namespace glyphoffice
