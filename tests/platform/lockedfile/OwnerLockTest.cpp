/*
 * Tests OwnerLock. create makes a new lock file with mode 0600 and fails when the name already
 * exists. takeEnded claims a lock whose owner has ended, or a name with no file at all. Whatever
 * either call returns removes the file when it is destroyed, and while it lives, neither call
 * succeeds again for that name. A symlink at the name is never taken.
 */
#include "OwnerLock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using lockedfile::OwnerLock;

class OwnerLockTest : public testing::Test {
protected:
    std::filesystem::path lockFile() const { return std::filesystem::path(dir.path().toStdString()) / "run.lock"; }

    QTemporaryDir dir;
};

TEST_F(OwnerLockTest, AnOwnersLockIsItsAloneWhileItLivesAndGoesWithIt)
{
    {
        const auto owner = OwnerLock::create(lockFile());
        ASSERT_TRUE(owner);
        struct stat status {};
        ASSERT_EQ(lstat(lockFile().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_FALSE(OwnerLock::create(lockFile())) << "the name is taken";
        EXPECT_FALSE(OwnerLock::takeEnded(lockFile())) << "its owner lives";
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile()));
    {
        const auto claimed = OwnerLock::takeEnded(lockFile());
        EXPECT_TRUE(claimed) << "a missing lock file is nobody's";
        EXPECT_FALSE(OwnerLock::takeEnded(lockFile())) << "and is held once made";
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile()));
}

TEST_F(OwnerLockTest, AKilledOwnersLockIsTakenOverAndRemoved)
{
    // The child leaks its lock, and _exit skips destructors, so the file outlives its owner just
    // as it would after a kill. takeEnded in the parent must then succeed.
    const pid_t child = fork();
    if (child == 0) {
        new OwnerLock(*OwnerLock::create(lockFile())); // never destroyed, as in a killed program
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(std::filesystem::exists(lockFile()));
    {
        const auto remover = OwnerLock::takeEnded(lockFile());
        EXPECT_TRUE(remover);
        EXPECT_FALSE(OwnerLock::takeEnded(lockFile())) << "one remover at a time";
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile()));
}

TEST_F(OwnerLockTest, ALinkPlantedAtTheNameIsNeitherFollowedNorTaken)
{
    const std::filesystem::path victim = std::filesystem::path(dir.path().toStdString()) / "victim";
    {
        QFile file(QString::fromStdString(victim.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("theirs");
    }
    // With a symlink at the lock name, both calls must fail. The link must stay, and its target
    // must keep its 6 bytes.
    std::filesystem::create_symlink(victim, lockFile());
    EXPECT_FALSE(OwnerLock::create(lockFile()));
    EXPECT_FALSE(OwnerLock::takeEnded(lockFile()));
    EXPECT_TRUE(std::filesystem::is_symlink(lockFile())) << "left to its maker";
    EXPECT_EQ(std::filesystem::file_size(victim), 6u);
}

} // namespace
