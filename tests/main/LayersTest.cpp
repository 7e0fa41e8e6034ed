// The folders of the main program are layers: the core builds on the
// platform stand-ins alone; the main window, the structure windows and the
// variant windows are siblings that build on the core, the child windows'
// shared library and the platform, never on one another.
#include "SourceTree.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = GLYPHKEEP_SOURCE_DIR;

// The project headers a folder's files include, each with the folders that
// hold a header of that name.
std::map<std::string, std::set<std::string>> includedFolders(const std::string &folder)
{
    static const auto known = sourceTree::headerFolders(sourceDir);
    std::map<std::string, std::set<std::string>> included;
    for (const auto &entry : fs::directory_iterator(sourceDir / folder)) {
        for (const std::string &include : sourceTree::quotedIncludes(entry.path())) {
            const std::string name = fs::path(include).filename().string();
            if (const auto found = known.find(name); found != known.end())
                included[name] = found->second;
        }
    }
    return included;
}

struct Layer {
    const char *folder;
    std::vector<std::string> buildsOn; // besides itself and platform/
};

void PrintTo(const Layer &layer, std::ostream *out)
{
    *out << layer.folder;
}

class LayersTest : public ::testing::TestWithParam<Layer>
{
};

TEST_P(LayersTest, AFolderIncludesOnlyTheLayersItBuildsOn)
{
    const Layer &layer = GetParam();
    auto allowed = [&layer](const std::string &folder) {
        if (folder == layer.folder || folder.starts_with("platform/"))
            return true;
        for (const std::string &below : layer.buildsOn) {
            if (folder == below)
                return true;
        }
        return false;
    };
    const auto included = includedFolders(layer.folder);
    ASSERT_FALSE(included.empty()) << layer.folder;
    for (const auto &[header, folders] : included) {
        bool anyAllowed = false;
        for (const std::string &folder : folders)
            anyAllowed = anyAllowed || allowed(folder);
        EXPECT_TRUE(anyAllowed) << layer.folder << " includes " << header << " of " << *folders.begin();
    }
}

INSTANTIATE_TEST_SUITE_P(MainProgram, LayersTest,
                         ::testing::Values(Layer{"main/core", {}},
                                           Layer{"main/windowkit", {"main/core"}},
                                           Layer{"main/window", {"main/core", "main/windowkit"}},
                                           Layer{"main/structure", {"main/core", "main/windowkit"}},
                                           Layer{"main/variants", {"main/core", "main/windowkit"}}),
                         [](const ::testing::TestParamInfo<Layer> &info) {
                             return fs::path(info.param.folder).filename().string();
                         });

} // namespace
