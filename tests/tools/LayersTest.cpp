// The document tools build on the main program's core and the platform, never
// on the office add-ins; the formula rules (the composition symbols, their
// classes and repeat counts, the formula extent and its key) have one home in
// the core, which the main program, the database builder, the add-ins and the
// tools all read.
#include "SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = GLYPHKEEP_SOURCE_DIR;

std::string inTree(const fs::path &file)
{
    return file.lexically_relative(sourceDir).generic_string();
}

std::string textOf(const fs::path &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folders an include can mean: those holding a header of its name whose
// path ends with the folder the include names ("glyphoffice/X.h" is X.h of a
// folder glyphoffice).
std::set<std::string> meantFolders(const std::string &include)
{
    static const auto known = sourceTree::headerFolders(sourceDir);
    const fs::path path(include);
    const auto found = known.find(path.filename().string());
    if (found == known.end())
        return {};
    const std::string named = path.parent_path().generic_string();
    std::set<std::string> folders;
    for (const std::string &folder : found->second) {
        if (named.empty() || folder == named || folder.ends_with("/" + named))
            folders.insert(folder);
    }
    return folders;
}

TEST(ToolsLayer, NoToolIncludesAnAddinHeader)
{
    for (const fs::path &file : sourceTree::sourcesUnder(sourceDir / "tools")) {
        for (const std::string &include : sourceTree::quotedIncludes(file)) {
            const std::set<std::string> folders = meantFolders(include);
            const bool onlyAddins = !folders.empty() && std::all_of(folders.begin(), folders.end(), [](const auto &folder) {
                return folder.starts_with("addins/");
            });
            EXPECT_FALSE(onlyAddins) << inTree(file) << " includes " << include << " of " << *folders.begin();
        }
    }
}

TEST(FormulaRules, EachHeaderOfTheRulesIsHeldByTheCoreAlone)
{
    const auto known = sourceTree::headerFolders(sourceDir);
    for (const char *header : {"CompositionSymbols.h", "FormulaExtent.h"}) {
        const auto found = known.find(header);
        ASSERT_NE(found, known.end()) << header;
        EXPECT_EQ(found->second, std::set<std::string>{"main/core"}) << header;
    }
}

// A code point of the symbols written as a number, or a repeat count of its
// own, outside the home is a second copy of the rules.
TEST(FormulaRules, NoSourceOutsideTheHomeDefinesTheSymbolsOrTheirRepeatCounts)
{
    const std::regex symbolCode(R"(0x[fF]6([aA][3-9a-fA-F]|[bB]0)\b)");
    const std::regex repeatCountDefinition(R"(\bint\s+repeatCount\w*\s*\()");
    const fs::path home = sourceDir / "main/core/CompositionSymbols.h";
    for (const char *top : sourceTree::SourceFolders) {
        for (const fs::path &file : sourceTree::sourcesUnder(sourceDir / top)) {
            if (file == home)
                continue;
            const std::string text = textOf(file);
            EXPECT_FALSE(std::regex_search(text, symbolCode)) << inTree(file) << " writes a composition symbol's code";
            EXPECT_FALSE(std::regex_search(text, repeatCountDefinition)) << inTree(file) << " counts repeats itself";
        }
    }
}

} // namespace
