#pragma once

#include <filesystem>
#include <optional>

// Where the glyph pictures go and what they are called: "~cp" N ".bmp" in
// the Windows folder's Temp\GlyphkeepTempDir, N a running 16-bit number.
namespace glyphPictureFolder {

// The picture folder of a Windows folder, created when missing (its last
// level only); nullopt when it cannot be.
std::optional<std::filesystem::path> GlyphTempFolder(const std::filesystem::path &windowsDir);

// The next picture file: raises `counter` to the next number whose file does
// not exist in the folder yet (pictures that saved pages still point at are
// never overwritten). nullopt, the counter unchanged, when the numbers up to
// 32767 are used up.
std::optional<std::filesystem::path> nextPictureFile(const std::filesystem::path &folder,
                                                     short &counter);

} // namespace glyphPictureFolder
