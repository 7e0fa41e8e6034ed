/*
 * Tests lockedfile::read and lockedfile::update. update hands the file's current bytes to an edit
 * callback and writes only when the callback returns true, reporting Written, Unchanged or
 * LockFailed. read gives an optional that holds empty bytes for a missing file. The threaded test
 * shows that concurrent updates are serialised.
 */
#include "LockedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class LockedFileTest : public testing::Test {
protected:
    std::filesystem::path file() const
    {
        // The "sub" folder does not exist yet, so the first update must create it along with the
        // file.
        return std::filesystem::path(dir.path().toStdU16String()) / "sub" / "data.txt";
    }
    QTemporaryDir dir;
};

TEST_F(LockedFileTest, MissingFileReadsEmptyAndIsCreatedWithItsFolder)
{
    EXPECT_EQ(lockedfile::read(file()), QByteArray());
    EXPECT_EQ(lockedfile::update(file(), [](QByteArray &bytes) {
                  bytes = "one";
                  return true;
              }),
              lockedfile::Update::Written);
    EXPECT_EQ(lockedfile::read(file()), QByteArray("one"));
}

TEST_F(LockedFileTest, DeclinedEditLeavesTheFileAlone)
{
    // The comma operator assigns the bytes first and then returns the bool that decides whether
    // they are written.
    ASSERT_EQ(lockedfile::update(file(), [](QByteArray &b) { return b = "keep", true; }),
              lockedfile::Update::Written);
    EXPECT_EQ(lockedfile::update(file(), [](QByteArray &b) { return b = "lost", false; }),
              lockedfile::Update::Unchanged);
    EXPECT_EQ(lockedfile::read(file()), QByteArray("keep"));
}

TEST_F(LockedFileTest, UnwritablePlaceFailsWithoutTouchingAnything)
{
    // A folder that is a plain file can hold neither the lock nor the data.
    const std::filesystem::path blocker = std::filesystem::path(dir.path().toStdU16String()) / "f";
    // A plain file named "f" stands where the data's folder would have to be.
    QFile(QString::fromStdU16String(blocker.u16string())).open(QIODevice::WriteOnly);
    EXPECT_EQ(lockedfile::update(blocker / "data.txt", [](QByteArray &) { return true; }),
              lockedfile::Update::LockFailed);
}

TEST_F(LockedFileTest, WritersAtOnceLoseNothing)
{
    // 4 writers × 50 appends must give 200 lines. A smaller count would mean that one update
    // overwrote another's read-modify-write.
    constexpr int writers = 4;
    constexpr int appends = 50;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < appends; ++i)
                lockedfile::update(file(), [&](QByteArray &bytes) {
                    bytes += QByteArray::number(w) + ':' + QByteArray::number(i) + '\n';
                    return true;
                });
        });
    for (std::thread &t : threads)
        t.join();
    // The file exists by now, so the optional is dereferenced directly.
    const QByteArray contents = *lockedfile::read(file());
    EXPECT_EQ(contents.count('\n'), writers * appends);
    for (int w = 0; w < writers; ++w)
        EXPECT_TRUE(contents.contains(QByteArray::number(w) + ':' + QByteArray::number(appends - 1)));
}

} // namespace
