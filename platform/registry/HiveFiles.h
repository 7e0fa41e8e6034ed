#pragma once

#include <filesystem>

// Where the hives live. With GLYPHKEEP_REGISTRY_DIR set (tests), both are files
// of that folder. Otherwise the user's hive is
// $XDG_CONFIG_HOME/glyphkeep (default ~/.config/glyphkeep) and the machine's
// is /etc/glyphkeep, which only the install step writes.
namespace registry {

std::filesystem::path currentUserHiveFile();  // .../HKEY_CURRENT_USER.hive
std::filesystem::path localMachineHiveFile(); // .../HKEY_LOCAL_MACHINE.hive

} // namespace registry
