#pragma once

// The project's sources as the layering tests read them: which folders hold a
// header of each name, and what a file includes in quotes.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace sourceTree {

namespace fs = std::filesystem;

// The top folders of the program's sources.
inline const char *const SourceFolders[] = {"main", "platform", "addins", "tools", "data"};

// The folders (relative to `root`) that hold a header of each name.
inline std::map<std::string, std::set<std::string>> headerFolders(const fs::path &root)
{
    std::map<std::string, std::set<std::string>> folders;
    for (const char *top : SourceFolders) {
        for (const auto &entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file() && entry.path().extension() == ".h")
                folders[entry.path().filename().string()].insert(
                    entry.path().parent_path().lexically_relative(root).generic_string());
        }
    }
    return folders;
}

// What a file includes in quotes, as written.
inline std::vector<std::string> quotedIncludes(const fs::path &file)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> included;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, include))
            included.push_back(match[1].str());
    }
    return included;
}

// The C++ sources (.h and .cpp) under a folder, at any depth.
inline std::vector<fs::path> sourcesUnder(const fs::path &folder)
{
    std::vector<fs::path> sources;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            sources.push_back(entry.path());
    }
    return sources;
}

} // namespace sourceTree
