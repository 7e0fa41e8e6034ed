#pragma once

#include <QString>

#include <filesystem>
#include <map>

namespace dao {
class DBEngine;
}

// The private-use code points (U+E000 to U+F8FF) that a program folder's five
// glyph databases use: every one found in a text value of any table, with the
// first place it was found ("glyphkeep.mdb 檢字表.部件序"). Databases are
// read in the program's order, tables and fields in the file's order. A
// missing or unreadable database raises the engine's error.
std::map<char16_t, QString> privateUseCodes(const dao::DBEngine &engine, const std::filesystem::path &programFolder);

constexpr bool isPrivateUse(char16_t c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}
