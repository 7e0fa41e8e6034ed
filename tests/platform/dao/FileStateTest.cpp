/*
 * Tests fileStateOf, whose name identifies one state of a file. The prefix is the SHA-1 hex of the
 * UTF-8 canonical path followed by '-'. The name adds the size, another '-' and the tick count of
 * last_write_time since the file clock's epoch. Cases cover the current time and times far before
 * and after, reaching the same file through ".." and through a symlink, and paths that cannot be
 * examined.
 */
#include "DaoTestSupport.h"

#include "FileState.h"

#include <QCryptographicHash>
#include <QFile>

#include <chrono>

namespace {

using daotest::DaoTest;
using dao::JetError;
namespace fs = std::filesystem;
using namespace std::chrono;

// A named modification time to set on the test file.
struct FileTime {
    const char *name;
    fs::file_time_type time;
};

void PrintTo(const FileTime &time, std::ostream *os)
{
    *os << time.name;
}

class FileStateName : public DaoTest, public testing::WithParamInterface<FileTime>
{
protected:
    // Always writes 檢字.mdb, a non-ASCII name, so the hash covers UTF-8 encoding; size bytes of 'x'
    // fix the size that appears in the name.
    fs::path fileOf(qsizetype size) const
    {
        const fs::path file = pathOf(QStringLiteral("檢字.mdb"));
        QFile out(QString::fromStdU16String(file.u16string()));
        if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(size, 'x')) != size)
            ADD_FAILURE() << "cannot write " << file;
        return file;
    }
};

// The names of a file's states outlive the program in the engine's cache
// folder (the files found sound, the converted copies): the same file, size
// and time must keep the name they had, the time counted as the standard
// library counts it.
TEST_P(FileStateName, IsThePathsHashTheSizeAndTheTime)
{
    const fs::path file = fileOf(123);
    // The time is set before the state is read, so the name reflects it.
    fs::last_write_time(file, GetParam().time);
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QString::fromStdU16String(fs::canonical(file).u16string()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex());
    const dao::FileState state = dao::fileStateOf(file);
    EXPECT_EQ(state.prefix, hash + u'-');
    EXPECT_EQ(state.name,
              hash + QStringLiteral("-123-") + QString::number(fs::last_write_time(file).time_since_epoch().count()));
}

INSTANTIATE_TEST_SUITE_P(
    Times, FileStateName,
    testing::Values(FileTime{"Now", fs::file_time_type::clock::now()},
                    FileTime{"Before1970", file_clock::from_sys(sys_days{1960y / January / 1} + 1ns)},
                    FileTime{"In2200", file_clock::from_sys(sys_days{2200y / June / 30} + 999999999ns)}),
    [](const testing::TestParamInfo<FileTime> &info) { return std::string(info.param.name); });

TEST_F(FileStateName, IsTheSameThroughAnotherPath)
{
    const fs::path file = fileOf(5);
    fs::create_directory(pathOf(QStringLiteral("sub")));
    // The symlink and the sub/.. path both resolve through canonical to the same file, so both
    // must give its name.
    fs::create_symlink(file, pathOf(QStringLiteral("link.mdb")));
    const QString name = dao::fileStateOf(file).name;
    EXPECT_EQ(dao::fileStateOf(pathOf(QStringLiteral("sub")) / ".." / file.filename()).name, name);
    EXPECT_EQ(dao::fileStateOf(pathOf(QStringLiteral("link.mdb"))).name, name);
}

TEST_F(FileStateName, AMissingFileOrAFolderCannotBeExamined)
{
    EXPECT_TRUE(daotest::raises(JetError::FileNotFound, [&] { dao::fileStateOf(pathOf(QStringLiteral("none.mdb"))); }));
    // An empty name gives the folder's own path, which is a folder, and it is refused just like a
    // missing file.
    EXPECT_TRUE(daotest::raises(JetError::FileNotFound, [&] { dao::fileStateOf(pathOf(QString())); }));
}

} // namespace
