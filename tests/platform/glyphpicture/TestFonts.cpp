/*
 * Makes the test fonts known to fontconfig's current configuration for this process: the fixture
 * font file, the project's alias file, and an alias held in memory that lists the Arphic Kai font
 * before the fixture font.
 */
#include "TestFonts.h"

#include <fontconfig/fontconfig.h>

namespace testFonts {

bool install()
{
    // The lambda runs only once, because it initialises a function-local static, so later calls
    // return the first outcome without loading anything again. The && chain stops at the first
    // load that fails.
    static const bool installed = [] {
        const auto font = reinterpret_cast<const FcChar8 *>(
            GLYPHKEEP_FIXTURES_DIR "/glyphpicture/GlyphkeepTest.ttf");
        const auto aliases = reinterpret_cast<const FcChar8 *>(
            GLYPHKEEP_FONTCONFIG_DIR "/60-glyphkeep.conf");
        const auto linked = reinterpret_cast<const FcChar8 *>(
            "<fontconfig><alias binding=\"same\"><family>GlyphkeepLinked</family>"
            "<prefer><family>AR PL UKai TW</family><family>GlyphkeepTest</family></prefer>"
            "</alias></fontconfig>");
        return FcConfigAppFontAddFile(nullptr, font) == FcTrue
            && FcConfigParseAndLoad(FcConfigGetCurrent(), aliases, FcTrue) == FcTrue
            && FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), linked, FcTrue) == FcTrue;
    }();
    return installed;
}

} // namespace testFonts
