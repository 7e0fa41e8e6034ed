/*
 * Tests officePipe. A PipeFolder makes a 0700 folder of the current user under /tmp for the
 * office's socket and removes it with its contents when destroyed. Making one also removes folders
 * whose making process has ended. connect returns -1 when nobody listens and throws unless the
 * listener is the expected office process. Helpers bind listening Unix sockets and, when run as
 * root, fork children that switch to another user; the tests that need this skip otherwise.
 */
#include "OfficePipe.h"
#include "office/OfficeError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace office::libreoffice;

namespace {

int listenOn(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zero-initialised and one byte is held back, so sun_path stays
    // NUL-terminated; a longer path is cut off.
    path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0)
        return -1;
    return fd;
}

class OfficePipe : public testing::Test {
protected:
    // Opens the temporary folder to every user, so a child running as another user can bind inside
    // it.
    void SetUp() override { ASSERT_EQ(chmod(folder.path().toLocal8Bit().constData(), 0777), 0); }
    std::filesystem::path path() const { return std::filesystem::path(folder.path().toStdString()) / "pipe"; }

    // A listener of the user `uid` on the path, in a process of its own.
    pid_t listenerOf(uid_t uid)
    {
        // The child writes one byte once it listens, so the parent returns only after the socket
        // exists. If the child exits first, its end closes and the read gets 0, giving -1.
        int ready[2];
        if (pipe(ready) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            // The group is set first because once the user id is dropped it could no longer be
            // changed; the uid doubles as the gid.
            if (setgid(uid) != 0 || setuid(uid) != 0)
                _exit(1);
            const int fd = listenOn(path());
            if (fd < 0)
                _exit(1);
            (void)!write(ready[1], "x", 1);
            // The child sleeps until end() kills it.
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
        // Reaps the child so no zombie outlives the test.
        waitpid(child, nullptr, 0);
    }

    QTemporaryDir folder;
};

TEST_F(OfficePipe, LiesInANewFolderOfTheUsersAloneInTmpThatGoesWithIt)
{
    std::filesystem::path folder;
    {
        const officePipe::PipeFolder first, second;
        EXPECT_NE(first.pipeName(), second.pipeName());
        // Two folders never share a name, and the name has at least 32 characters.
        EXPECT_GE(first.pipeName().size(), 32);
        const std::string name = first.pipeName().toStdString();
        EXPECT_EQ(officePipe::pathOf(first.pipeName()).string(), "/tmp/OSL_PIPE_" + std::to_string(geteuid()) + "_" + name);
        EXPECT_EQ(first.pipePath(), officePipe::pathOf(first.pipeName()));
        // pipePath() equals pathOf(pipeName()) and lies inside folder(), so the pipe name itself
        // holds the folder part and the socket name.
        EXPECT_EQ(first.pipePath().parent_path(), first.folder());
        struct stat status {};
        ASSERT_EQ(lstat(first.folder().c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        // Only the owner may read, write or enter the folder.
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        EXPECT_EQ(status.st_uid, geteuid());
        folder = first.folder();
        // Leaves a socket file behind, so destruction has to remove a non-empty folder.
        const int listening = listenOn(first.pipePath()); // as the office does
        ASSERT_GE(listening, 0);
        close(listening);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// A killed batch never removes its pipe folder: the next one removes the
// folders of this user whose maker has ended, and leaves the rest.
TEST_F(OfficePipe, FoldersOfEndedMakersGoWithTheNextOne)
{
    // The child exits at once and is reaped, which gives a process id known to have ended.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // Folder names are gk_office_ followed by the maker's process id, an underscore and 16 hex
    // digits.
    const auto folderOf = [](const std::string& rest) { return officePipe::pathOf(QString::fromStdString("gk_office_" + rest)); };
    const std::filesystem::path ended = folderOf(std::to_string(child) + "_0123456789abcdef");
    // The test's parent process, which is still running.
    const std::filesystem::path running = folderOf(std::to_string(getppid()) + "_0123456789abcdef");
    const std::filesystem::path unnamed = folderOf("0123456789abcdef");
    // Named like an ended maker's folder, but it is a plain file.
    const std::filesystem::path endedFile = folderOf(std::to_string(child) + "_fedcba9876543210");
    for (const auto& folder : {ended, running, unnamed})
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
    const int listening = listenOn(ended / "office"); // its office, left behind
    ASSERT_GE(listening, 0);
    close(listening);
    { std::ofstream(endedFile.string()) << "not a folder"; }

    {
        // Constructing a PipeFolder is what runs the removal of ended makers' folders.
        const officePipe::PipeFolder next;
    }

    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(running)) << "its maker still runs";
    EXPECT_TRUE(std::filesystem::exists(unnamed)) << "a name without its maker";
    EXPECT_TRUE(std::filesystem::exists(endedFile)) << "not a folder";
    // These lie in the real /tmp, so the test removes them itself.
    for (const auto& left : {running, unnamed, endedFile})
        std::filesystem::remove_all(left);
}

TEST_F(OfficePipe, OnlyTheOfficeItselfIsConnectedTo)
{
    EXPECT_EQ(officePipe::connect(path(), getpid()), -1) << "nobody listens yet";
    const int listening = listenOn(path());
    ASSERT_GE(listening, 0);
    // This process listens, but the expected office is its parent, so the mismatch throws.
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
    // The other user's listener is named by its real process id and is still refused.
    EXPECT_THROW(officePipe::connect(path(), other), office::OfficeError) << "its own process id is not enough";
    end(other);
}

// What another user who reads the pipe's name in the process list can do
// with it: bind the name first, bind it beside the folder, reach the
// office's socket. Each attempt's errno, 0 when it succeeded.
struct Squatting {
    int bindAtPipe = 0;
    int bindAtFolder = 0;
    int connectToPipe = 0;
};

TEST_F(OfficePipe, AnotherUserCanNeitherBindNorReachIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const officePipe::PipeFolder pipe;
    const int office = listenOn(pipe.pipePath());
    ASSERT_GE(office, 0);
    // Copied before fork, so the child can use them after switching user.
    const std::filesystem::path pipePath = pipe.pipePath(), folder = pipe.folder(); // named by this user's id
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(1);
        const auto attempt = [](const std::filesystem::path &path, bool bind) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const auto *target = reinterpret_cast<const sockaddr *>(&address);
            const int result = bind ? ::bind(fd, target, sizeof(address)) : ::connect(fd, target, sizeof(address));
            return result == 0 ? 0 : errno;
        };
        std::error_code refused;
        // Removing the socket must fail for the other user; the error is deliberately ignored.
        std::filesystem::remove(pipePath, refused); // not the user's to remove
        // Binding at the pipe path tries to take the socket's own name, and binding at the folder
        // path tries the name beside it. The connect tries to reach the office's socket.
        const Squatting squatting{attempt(pipePath, true), attempt(folder, true), attempt(pipePath, false)};
        (void)!write(report[1], &squatting, sizeof squatting);
        _exit(0);
    }
    close(report[1]);
    // Starts at -1, and the full-size read is asserted below, so unset fields never reach the
    // checks.
    Squatting squatting{-1, -1, -1};
    ASSERT_EQ(read(report[0], &squatting, sizeof squatting), ssize_t(sizeof squatting));
    close(report[0]);
    waitpid(child, nullptr, 0);
    // The folder is 0700, so another user cannot create or reach anything inside it.
    EXPECT_EQ(squatting.bindAtPipe, EACCES);
    // The folder's own path is already taken by the directory, so binding a socket there fails
    // with EADDRINUSE.
    EXPECT_EQ(squatting.bindAtFolder, EADDRINUSE);
    EXPECT_EQ(squatting.connectToPipe, EACCES);
    // The failed attempts must leave the office's socket in place and answering its owner.
    const int connected = officePipe::connect(pipe.pipePath(), getpid());
    EXPECT_GE(connected, 0) << "the office's socket is still there and answers";
    close(connected);
    close(office);
}

} // namespace
