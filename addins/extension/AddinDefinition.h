#pragma once

#include "AddinConnection.h"

#include <functional>
#include <memory>

namespace addinextension {

class AddinSession;

// What makes one add-in's extension: its UNO implementation name (also the
// service its jobs and protocol handler are registered under), the scheme of
// its commands ("vnd.glyphkeep.glyphoffice"), under which the controls it
// adds are made and its protocol handler is registered, and its connection
// per host, made in the add-in's session of the office.
struct AddinDefinition {
    const char* implementationName;
    const char* scheme;
    std::function<std::unique_ptr<AddinConnection>(AddinSession&)> connection;
};

} // namespace addinextension
