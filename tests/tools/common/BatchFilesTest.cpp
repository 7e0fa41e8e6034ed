/*
 * Fills a temporary folder with one entry of each awkward kind and checks what filesOfFolder
 * lists, in the order a to g, each tagged Regular, NotRegular or UnreadableName; fileAt is then
 * checked on single paths.
 */
#include "BatchFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = BatchFile::Kind;

// Reduces each BatchFile to its name and kind so whole entries can be compared with EXPECT_EQ.
std::vector<std::pair<QString, Kind>> described(const std::vector<BatchFile> &files)
{
    std::vector<std::pair<QString, Kind>> result;
    for (const BatchFile &file : files)
        result.emplace_back(file.name, file.kind);
    return result;
}

// What a folder may hold beside plain files: links to devices, pipes and
// nothing, folders, hidden files, a name in another encoding.
TEST(BatchFiles, AFolderListsPlainFilesAndNamesWhatItCannotTake)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    QFile plain(dir.filePath(u"b.txt"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A link to a device resolves, yet the entry is NotRegular.
    ASSERT_EQ(symlink("/dev/zero", (root + "/a.txt").c_str()), 0);
    // A link to a plain file counts as Regular, as c.txt shows below.
    ASSERT_EQ(symlink((root + "/b.txt").c_str(), (root + "/c.txt").c_str()), 0);
    // A link whose target does not exist is NotRegular.
    ASSERT_EQ(symlink((root + "/missing").c_str(), (root + "/d.txt").c_str()), 0);
    ASSERT_EQ(mkfifo((root + "/e.txt").c_str(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"f.txt"_s));
    // Created through the POSIX call so the name's bytes reach the file system as written; the
    // listing tags it UnreadableName.
    const int latin1 = ::open((root + "/g\xE9.txt").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(latin1, 0);
    ::close(latin1);
    QFile hidden(dir.filePath(u".h.txt"_s));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));

    const auto files = described(filesOfFolder(dir.path()));

    // The folder f.txt and the hidden .h.txt are left out of the listing, which leaves these six.
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files[0], std::pair(u"a.txt"_s, Kind::NotRegular));
    EXPECT_EQ(files[1], std::pair(u"b.txt"_s, Kind::Regular));
    EXPECT_EQ(files[2], std::pair(u"c.txt"_s, Kind::Regular));
    EXPECT_EQ(files[3], std::pair(u"d.txt"_s, Kind::NotRegular));
    EXPECT_EQ(files[4], std::pair(u"e.txt"_s, Kind::NotRegular));
    EXPECT_EQ(files[5].second, Kind::UnreadableName);
    // Only the ends of the unreadable name are checked, not its exact text.
    EXPECT_TRUE(files[5].first.startsWith(u'g') && files[5].first.endsWith(u".txt"_s));
    EXPECT_EQ(fileAt(dir.filePath(u"a.txt"_s)).kind, Kind::NotRegular);
    EXPECT_EQ(fileAt(dir.filePath(u"b.txt"_s)).kind, Kind::Regular);
}

} // namespace
