#pragma once

// Fonts of the glyph-picture tests, made known to fontconfig for this process:
// the fixture font "GlyphkeepTest" (see tests/fixtures/glyphpicture) and the
// project's aliases that give the Arphic fonts the names 標楷體 and 細明體,
// and "GlyphkeepLinked": the Arphic Kai font with the fixture font linked to it.
namespace testFonts {

constexpr const char *family = "GlyphkeepTest";
constexpr const char *linkedFamily = "GlyphkeepLinked";

// Loads both once; false when either cannot be loaded.
bool install();

} // namespace testFonts
