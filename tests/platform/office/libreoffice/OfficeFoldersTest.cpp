/*
 * Tests OfficeFolders. The fixture points XDG_CACHE_HOME at a fresh temporary directory for each
 * test and restores or unsets the variable afterwards. One test has threads make folders at the
 * same moment and while others live, and checks that none loses another's file and that everything
 * is removed in the end. The other checks that a moved profile stays inside its folder and keeps
 * its contents.
 */
#include "OfficeFolders.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

using office::libreoffice::OfficeFolders;

namespace {

class OfficeFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char *cache = std::getenv("XDG_CACHE_HOME");
        if (cache)
            savedCache = cache;
        // The last argument overwrites any value already set.
        setenv("XDG_CACHE_HOME", cacheHome.path().toUtf8().constData(), 1);
    }
    void TearDown() override
    {
        if (savedCache)
            setenv("XDG_CACHE_HOME", savedCache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    QTemporaryDir cacheHome;
    // Empty when the variable was unset, so TearDown unsets it again instead of leaving an empty
    // value.
    std::optional<std::string> savedCache;
};

// Offices that start at the same moment, and offices that start while
// others run: none removes another's folder.
TEST_F(OfficeFoldersTest, OfficesStartingAtOnceNeverRemoveEachOthersFolders)
{
    constexpr int offices = 4;
    constexpr int rounds = 200;
    std::atomic<int> lost{0};
    // The four threads run each round in lockstep, with three meeting points.
    std::barrier step(offices);
    std::vector<std::thread> threads;
    for (int o = 0; o < offices; ++o)
        threads.emplace_back([&] {
            for (int round = 0; round < rounds; ++round) {
                // All four construct their folders together, at the same instant.
                step.arrive_and_wait();
                const OfficeFolders folders;
                std::filesystem::create_directory(folders.profile());
                std::ofstream(folders.profile() / "registrymodifications.xcu") << "x";
                step.arrive_and_wait();
                // A second OfficeFolders per thread is made while the first ones live, and it
                // stays alive through the check below.
                const OfficeFolders later; // starts while the others run
                step.arrive_and_wait();
                // The file written in the thread's first folder must still be there after
                // everyone's later folder was made.
                if (!std::filesystem::exists(folders.profile() / "registrymodifications.xcu"))
                    ++lost;
            }
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(lost, 0);
    std::error_code error;
    // With the error_code overload, a failure makes is_empty return false, so a missing base also
    // fails the check.
    EXPECT_TRUE(std::filesystem::is_empty(OfficeFolders::base(), error)) << "every office removed its folder and lock";
}

TEST_F(OfficeFoldersTest, TheProfileMovesWithinTheFolder)
{
    OfficeFolders folders;
    const auto first = folders.profile();
    std::filesystem::create_directory(first);
    std::ofstream(first / "registrymodifications.xcu") << "x";
    // The old path must be gone, the file must come along, and the new profile must stay a child
    // of folder().
    folders.moveProfile();
    EXPECT_NE(folders.profile(), first);
    EXPECT_EQ(folders.profile().parent_path(), folders.folder());
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(folders.profile() / "registrymodifications.xcu"));
}

} // namespace
