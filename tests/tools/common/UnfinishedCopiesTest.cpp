#include "UnfinishedCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class UnfinishedCopiesTest : public testing::Test {
protected:
    std::filesystem::path folder() const { return dir.path().toStdString(); }
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static void touch(const std::filesystem::path &path)
    {
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
    touch(living.temporaryFor(folder() / "b.doc"));
    const pid_t child = fork();
    if (child == 0) {
        const auto *killed = new UnfinishedCopies(folder());
        touch(killed->temporaryFor(folder() / "a.doc"));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(names().size(), 5) << names().join(u'|').toStdString(); // two locks, two temporaries, kept.doc

    const UnfinishedCopies next(folder());

    QStringList left = names();
    EXPECT_TRUE(left.contains(u"kept.doc"_s));
    EXPECT_TRUE(left.contains(QString::fromStdString(living.temporaryFor(folder() / "b.doc").filename().string())));
    EXPECT_EQ(left.filter(u"~a.doc"_s), QStringList()) << "the killed batch's copy";
    EXPECT_EQ(left.size(), 4) << left.join(u'|').toStdString(); // kept.doc, b's temporary, two living locks
}

TEST_F(UnfinishedCopiesTest, AFinishedCopyTakesItsFinalNameAndABatchLeavesNothingBehind)
{
    {
        const UnfinishedCopies copies(folder());
        const auto temporary = copies.temporaryFor(folder() / "a.txt");
        touch(temporary);
        EXPECT_EQ(UnfinishedCopies::finalNameOf(temporary), folder() / "a.txt");
        UnfinishedCopies::finish(temporary, folder() / "a.txt");
        touch(copies.temporaryFor(folder() / "stopped.txt"));
    }
    EXPECT_EQ(names(), QStringList{u"a.txt"_s});
    EXPECT_EQ(UnfinishedCopies::finalNameOf(folder() / "a.txt"), std::filesystem::path());
}

TEST_F(UnfinishedCopiesTest, ALongNameKeepsItsEndWithinTheLongestNameAFolderTakes)
{
    const UnfinishedCopies copies(folder());
    const std::string name = std::string(250, 'x') + ".doc";
    const std::string temporary = copies.temporaryFor(folder() / name).filename().string();
    EXPECT_EQ(temporary.size(), 255u);
    EXPECT_TRUE(temporary.ends_with("xx.doc"));
}

} // namespace
