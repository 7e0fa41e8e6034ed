#pragma once

#include <com/sun/star/bridge/XBridge.hpp>

#include <chrono>
#include <filesystem>

namespace office::libreoffice {

// A bridge from this process to the office that accepts on the socket (a
// UserSocket of the office's), tried again until `patience` has passed; null
// when nobody accepts in that time. Its instances are the office's: the
// component context under "StarOffice.ComponentContext" and what else it
// offers by name.
css::uno::Reference<css::bridge::XBridge> bridgeToSocket(const std::filesystem::path& socket,
                                                         std::chrono::milliseconds patience);

// Ends a bridge of bridgeToSocket's.
void closeBridge(const css::uno::Reference<css::bridge::XBridge>& bridge);

} // namespace office::libreoffice
