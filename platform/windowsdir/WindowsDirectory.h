#pragma once

#include <filesystem>
#include <optional>

// The Windows folder, home of the missing-character log and of the Temp
// folder that holds the glyph pictures: GLYPHKEEP_WINDOWS_DIR when set (tests),
// else $XDG_DATA_HOME/glyphkeep (default ~/.local/share/glyphkeep). It and its
// "Temp" subfolder are created when missing; nullopt when they cannot be.
namespace windowsdir {

std::optional<std::filesystem::path> GetWindowsDirectory();

} // namespace windowsdir
