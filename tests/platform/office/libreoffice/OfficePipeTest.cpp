#include "OfficePipe.h"
#include "office/OfficeError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace office::libreoffice;

namespace {

int listenOn(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0)
        return -1;
    return fd;
}

class OfficePipe : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(chmod(folder.path().toLocal8Bit().constData(), 0777), 0); }
    std::filesystem::path path() const { return std::filesystem::path(folder.path().toStdString()) / "pipe"; }

    // A listener of the user `uid` on the path, in a process of its own.
    pid_t listenerOf(uid_t uid)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(uid) != 0 || setuid(uid) != 0)
                _exit(1);
            const int fd = listenOn(path());
            if (fd < 0)
                _exit(1);
            (void)!write(ready[1], "x", 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char byte = 0;
        const bool listening = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        return listening ? child : -1;
    }
    void end(pid_t child)
    {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    QTemporaryDir folder;
};

TEST_F(OfficePipe, NamesAreNewEachTimeAndLieInTmpUnderTheUsersId)
{
    const QString name = officePipe::newName();
    EXPECT_NE(name, officePipe::newName());
    EXPECT_GE(name.size(), 32);
    EXPECT_EQ(officePipe::pathOf(name).string(), "/tmp/OSL_PIPE_" + std::to_string(geteuid()) + "_" + name.toStdString());
}

TEST_F(OfficePipe, OnlyTheOfficeItselfIsConnectedTo)
{
    EXPECT_EQ(officePipe::connect(path(), getpid()), -1) << "nobody listens yet";
    const int listening = listenOn(path());
    ASSERT_GE(listening, 0);
    EXPECT_THROW(officePipe::connect(path(), getppid()), office::OfficeError) << "a listener that is not the office";
    const int connected = officePipe::connect(path(), getpid());
    EXPECT_GE(connected, 0);
    close(connected);
    close(listening);
}

TEST_F(OfficePipe, AListenerOrASocketOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const uid_t nobody = 65534;
    const pid_t other = listenerOf(nobody);
    ASSERT_GT(other, 0);
    EXPECT_THROW(officePipe::connect(path(), other), office::OfficeError) << "its own process id is not enough";
    EXPECT_THROW(officePipe::claim(path()), office::OfficeError) << "the name is taken";
    end(other);
}

TEST_F(OfficePipe, AClaimReplacesAStaleSocketOfOursAndIsReleased)
{
    officePipe::claim(path());
    officePipe::claim(path());
    struct stat status {};
    ASSERT_EQ(lstat(path().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(officePipe::connect(path(), getpid()), -1) << "nobody listens on a claim";
    officePipe::release(path());
    EXPECT_NE(lstat(path().c_str(), &status), 0);
}

} // namespace
