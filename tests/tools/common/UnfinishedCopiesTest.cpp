/*
 * Checks UnfinishedCopies through the files and folders it leaves in a temporary folder. Each test
 * builds one or more instances on the same folder and makes temporaries with temporaryFor. It
 * writes them with touch and ends them with finish or discard, or by letting the instance leave
 * scope. The listing from names() then shows what is left. Each live instance's lock file and each
 * temporary's own folder appear in that listing, so the expected counts include them. A killed
 * batch is played by a forked child that exits without running destructors, and simultaneous
 * batches by threads meeting at a barrier.
 */
#include "UnfinishedCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EngineError.h"

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class UnfinishedCopiesTest : public testing::Test {
protected:
    std::filesystem::path folder() const { return dir.path().toStdString(); }
    QStringList names() const
    {
        // Hidden entries and folders are listed too, so lock files and each temporary's folder are
        // counted; sorting by name keeps the expected lists stable.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    static void touch(const std::filesystem::path &path)
    {
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Four bytes, which the file_size checks in OnlyARegularFileOfTheUserTakesTheFinalName
        // rely on.
        file.write("half");
    }

    QTemporaryDir dir;
};

// A batch killed while it wrote a copy: its process ends without removing
// anything, and only its lock goes with it.
TEST_F(UnfinishedCopiesTest, TheNextBatchRemovesTheTemporariesOfAKilledOneAndNothingElse)
{
    touch(folder() / "kept.doc");
    const UnfinishedCopies living(folder());
    const auto b = living.temporaryFor(folder() / "b.doc");
    touch(b);
    const pid_t child = fork();
    if (child == 0) {
        // Made with new and never deleted so its destructor never runs, and _exit skips static
        // cleanup as well, leaving its lock file and temporary on disk as a killed process would.
        const auto *killed = new UnfinishedCopies(folder());
        touch(killed->temporaryFor(folder() / "a.doc"));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child's lock file is still on disk here; only the process that held it is gone.
    ASSERT_EQ(names().size(), 5) << names().join(u'|').toStdString(); // two locks, two temporaries, kept.doc

    // Starting an instance is where leftovers of dead batches are cleared, while living still
    // holds its lock, so b's temporary has to survive.
    const UnfinishedCopies next(folder());

    QStringList left = names();
    EXPECT_TRUE(left.contains(u"kept.doc"_s));
    EXPECT_TRUE(std::filesystem::exists(b));
    // The child's lock file and a.doc's folder are gone, and next's own lock file takes the
    // child's place in the count.
    EXPECT_EQ(left.size(), 4) << left.join(u'|').toStdString(); // kept.doc, b's temporary, two living locks
}

TEST_F(UnfinishedCopiesTest, AFinishedCopyTakesItsFinalNameAndABatchLeavesNothingBehind)
{
    {
        const UnfinishedCopies copies(folder());
        const auto temporary = copies.temporaryFor(folder() / "a.txt");
        touch(temporary);
        EXPECT_EQ(UnfinishedCopies::finalNameOf(temporary), folder() / "a.txt");
        // a.txt is finished, while stopped.txt below is left unfinished for the destructor to
        // clear.
        UnfinishedCopies::finish(temporary, folder() / "a.txt");
        touch(copies.temporaryFor(folder() / "stopped.txt"));
    }
    // Leaving the scope removed the lock file and the unfinished stopped.txt copy together with
    // its folder.
    EXPECT_EQ(names(), QStringList{u"a.txt"_s});
    // A path that is not a temporary maps to an empty path.
    EXPECT_EQ(UnfinishedCopies::finalNameOf(folder() / "a.txt"), std::filesystem::path());
}

TEST_F(UnfinishedCopiesTest, ACopyIsMadeUnderItsOwnNameInANewFolderOfTheUsersAlone)
{
    const UnfinishedCopies copies(folder());
    // 251 x's plus ".doc" make 255 characters; since the temporary must keep this whole name, its
    // uniqueness has to come from its folder, not a longer file name.
    const std::string name = std::string(251, 'x') + ".doc"; // the longest name a folder takes
    const auto temporary = copies.temporaryFor(folder() / name);
    const auto second = copies.temporaryFor(folder() / name);
    EXPECT_EQ(temporary.filename(), name);
    // Two calls for the same final name get different folders, both directly inside the target
    // folder.
    EXPECT_NE(temporary.parent_path(), second.parent_path());
    EXPECT_EQ(temporary.parent_path().parent_path(), folder());
    struct stat status {};
    // lstat, not stat, so a link standing at the folder's place would not pass as a folder.
    ASSERT_EQ(lstat(temporary.parent_path().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // Only the owner may enter, list or write the folder.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    touch(temporary);
    UnfinishedCopies::discard(temporary);
    EXPECT_FALSE(std::filesystem::exists(temporary.parent_path()));
}

// Whatever stands at the copy's place when it is finished (a link to someone
// else's file, a folder) is never renamed to the final name.
TEST_F(UnfinishedCopiesTest, OnlyARegularFileOfTheUserTakesTheFinalName)
{
    touch(folder() / "victim");
    touch(folder() / "a.txt");
    const UnfinishedCopies copies(folder());
    const auto link = copies.temporaryFor(folder() / "a.txt");
    // Each temporary has its own folder, so the link and the empty folder stand at two separate
    // places.
    std::filesystem::create_symlink(folder() / "victim", link);
    const auto folderCopy = copies.temporaryFor(folder() / "a.txt");
    std::filesystem::create_directory(folderCopy);
    for (const auto &temporary : {link, folderCopy}) {
        try {
            UnfinishedCopies::finish(temporary, folder() / "a.txt");
            ADD_FAILURE() << temporary << " was renamed";
        } catch (const dao::EngineError &error) {
            EXPECT_EQ(error.Number(), 75);
        }
        // The temporary's folder is removed even though finishing failed.
        EXPECT_FALSE(std::filesystem::exists(temporary.parent_path()));
    }
    EXPECT_FALSE(std::filesystem::is_symlink(folder() / "a.txt"));
    // Both files still hold the four bytes touch wrote, so neither was replaced nor written
    // through the link.
    EXPECT_EQ(std::filesystem::file_size(folder() / "a.txt"), 4u);
    EXPECT_EQ(std::filesystem::file_size(folder() / "victim"), 4u);
}

// Batches that start into one folder at the same moment, and batches that
// start while they work: none removes another's copies.
TEST_F(UnfinishedCopiesTest, BatchesStartingAtOnceNeverRemoveEachOthersCopies)
{
    constexpr int batches = 4;
    constexpr int rounds = 300;
    std::atomic<int> lost{0};
    // Three waits per round: all instances start together, a second instance starts while every
    // batch holds a written temporary, then all finish together.
    std::barrier step(batches);
    std::vector<std::thread> threads;
    for (int b = 0; b < batches; ++b)
        threads.emplace_back([&, b] {
            const auto finalName = folder() / ("copy" + std::to_string(b) + ".txt");
            for (int round = 0; round < rounds; ++round) {
                step.arrive_and_wait();
                // Both instances end with each round, so no lock file is left once the threads
                // end.
                const UnfinishedCopies copies(folder());
                const auto temporary = copies.temporaryFor(finalName);
                touch(temporary);
                step.arrive_and_wait();
                const UnfinishedCopies later(folder()); // starts while the others work
                step.arrive_and_wait();
                try {
                    UnfinishedCopies::finish(temporary, finalName);
                } catch (const dao::EngineError &) {
                    ++lost;
                }
            }
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(lost, 0);
    // Every round of a batch finishes onto the same final name, so only the last copy of each of
    // the four batches remains.
    EXPECT_EQ(names().size(), batches) << names().join(u'|').toStdString(); // the copies alone
}

} // namespace
