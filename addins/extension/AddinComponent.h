#pragma once

#include "AddinDefinition.h"

namespace addinextension {

// The factory that an add-in's extension library hands the office for its
// implementation name (component_getFactory); null for any other name.
void* componentFactory(const char* implementationName, void* serviceManager, const AddinDefinition& definition);

} // namespace addinextension
