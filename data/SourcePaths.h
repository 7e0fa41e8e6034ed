#pragma once

#include <filesystem>

// Where the builder finds its sources; the defaults are where the Debian
// packages install them. The mojidata file has no default: npm installs it
// wherever it is asked to.
struct SourcePaths {
    std::filesystem::path unicodeFolder = "/usr/share/unicode";               // unicode-data
    std::filesystem::path cangjieFile = "/usr/share/libcangjie/cangjie.db";   // libcangjie2-data
    std::filesystem::path strokeFile = "/usr/share/rime-data/stroke.dict.yaml"; // rime-data-stroke
    std::filesystem::path mojidataFile;                                       // npm @mandel59/mojidata: dist/moji.db
};
