/*
 * Tests lockedfile's file replacement in a fresh temporary folder per test. FileReplacement makes
 * its temporary file as soon as it is constructed, and commit puts new bytes in place under the
 * file's name. keepPreviousVersion and keepReplacedVersion save the current bytes under the "~"
 * name through another replacement. removeFilesOnSignal and removeLeftoverTemporaries clear
 * temporaries left by replacements that never finished. Several tests fork a child, so that a
 * signal or SIGKILL can end the replacing process while the parent inspects what remains.
 */
#include "FileReplacement.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public testing::Test {
protected:
    fs::path folder() const { return fs::path(dir.path().toStdString()); }
    fs::path page() const { return folder() / "page.htm"; }

    static void write(const fs::path &file, const std::string &bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // lstat reports a symlink's own mode, not its target's. Masking with 07777 keeps the
    // permission bits together with the setuid, setgid and sticky bits.
    static mode_t modeOf(const fs::path &file)
    {
        struct stat status {};
        ::lstat(file.c_str(), &status);
        return status.st_mode & 07777;
    }
    // Lists only the folder's direct entries, so any leftover temporary shows up as an extra name.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto &entry : fs::directory_iterator(folder()))
            found.insert(entry.path().filename().string());
        return found;
    }

    QTemporaryDir dir;
};

TEST_F(FileReplacementTest, APlantedLinkAtThePreviousVersionIsReplacedNotFollowed)
{
    const fs::path victim = folder() / "victim.txt";
    write(victim, "someone else's file");
    write(page(), "the page as it was");
    fs::permissions(page(), fs::perms(0640));
    // previousVersionName(page()) is the same path as "page.htm~" checked below. A link placed
    // there must be replaced by a regular file holding the page's bytes and mode 0640, and the
    // file it points to must keep its bytes.
    fs::create_symlink(victim, lockedfile::previousVersionName(page()));

    lockedfile::keepPreviousVersion(page());

    EXPECT_EQ(read(victim), "someone else's file");
    const fs::path previous = folder() / "page.htm~";
    EXPECT_FALSE(fs::is_symlink(previous));
    EXPECT_EQ(read(previous), "the page as it was");
    EXPECT_EQ(modeOf(previous), 0640u) << "the page's own mode";
    EXPECT_EQ(names(), (std::set<std::string>{"page.htm", "page.htm~", "victim.txt"}));
}

TEST_F(FileReplacementTest, NamesThatCannotBeReplacedFailNamingTheFileAndLeaveNothing)
{
    write(page(), "page");
    fs::create_directory(folder() / "page.htm~");
    struct Case {
        fs::path file;
        std::errc error;
    };
    // A directory at the name must fail with is_a_directory, and a missing parent folder with
    // no_such_file_or_directory. Each failure is a filesystem_error whose path1 is the requested
    // file.
    for (const Case &c : {Case{folder() / "page.htm~", std::errc::is_a_directory},
                          Case{folder() / "missing" / "page.htm", std::errc::no_such_file_or_directory}}) {
        try {
            lockedfile::FileReplacement replacement(c.file);
            ADD_FAILURE() << c.file << " was taken";
        } catch (const fs::filesystem_error &error) {
            EXPECT_EQ(error.path1(), c.file);
            EXPECT_EQ(error.code(), std::make_error_code(c.error)) << c.file;
        }
    }
    // keepPreviousVersion cannot replace the directory at page.htm~, and it must leave no
    // temporary behind.
    EXPECT_THROW(lockedfile::keepPreviousVersion(page()), fs::filesystem_error);
    EXPECT_EQ(names(), (std::set<std::string>{"page.htm", "page.htm~"}));
}

TEST_F(FileReplacementTest, ANewFileTakesTheUmaskAReplacedOneKeepsItsMode)
{
    // With umask 027 the new file must come out 0640. The umask is restored before the second
    // part, so the 0604 seen there can only come from the mode of the file being replaced.
    const mode_t before = ::umask(027);
    {
        lockedfile::FileReplacement replacement(page());
        replacement.commit("new");
    }
    EXPECT_EQ(modeOf(page()), 0640u);
    ::umask(before);
    fs::permissions(page(), fs::perms(0604));
    lockedfile::FileReplacement replacement(page());
    replacement.commit("again");
    EXPECT_EQ(read(page()), "again");
    EXPECT_EQ(modeOf(page()), 0604u);
}

TEST_F(FileReplacementTest, AReplacementNotCommittedLeavesNothing)
{
    write(page(), "page");
    {
        lockedfile::FileReplacement replacement(page());
        // The temporary file has no name in the folder, so only page.htm is listed.
        EXPECT_EQ(names().size(), 1u) << "its temporary file is made at once, unnamed";
    }
    EXPECT_EQ(names(), (std::set<std::string>{"page.htm"}));
    EXPECT_EQ(read(page()), "page");
}

// A process ended by a signal (Ctrl+C, kill, a closed terminal) while it
// replaces files: the temporary files of the replacements under way are
// gone, one already put in place stays, and the process ends by that signal.
TEST_F(FileReplacementTest, ASignalThatEndsTheProcessRemovesTheTemporaryFiles)
{
    // Each signal starts from a freshly made folder. The child's keepPreviousVersion puts
    // page.htm~ in place, while replacement and another stay uncommitted, and their temporaries
    // must vanish. If raise returned, _exit(0) would run and the WIFSIGNALED check would fail.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        fs::remove_all(folder());
        fs::create_directory(folder());
        write(page(), "page");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::signal(signal, SIG_DFL); // as in a terminal, whatever the test was started with
            lockedfile::removeFilesOnSignal();
            lockedfile::FileReplacement previous(lockedfile::previousVersionName(page()));
            lockedfile::keepPreviousVersion(page(), previous);
            lockedfile::FileReplacement replacement(page());
            lockedfile::FileReplacement another(folder() / "another");
            std::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        EXPECT_EQ(names(), (std::set<std::string>{"page.htm", "page.htm~"})) << strsignal(signal);
        EXPECT_EQ(read(page()), "page");
    }
}

TEST_F(FileReplacementTest, AFileAboutToBeReplacedIsKeptUnderASecondNameUnlessItHasOne)
{
    // Each pass puts a symlink at page.htm~ first. The second pass adds a hard link other.htm, and
    // page.htm~ must then be a separate copy: writing to other.htm must leave it at "as it was".
    // In both passes the link's target must never be created.
    for (const bool secondName : {false, true}) {
        write(page(), "as it was");
        if (secondName)
            fs::create_hard_link(page(), folder() / "other.htm");
        fs::create_symlink(folder() / "victim.txt", folder() / "page.htm~");
        {
            lockedfile::FileReplacement previous(folder() / "page.htm~");
            lockedfile::keepReplacedVersion(page(), previous);
        }
        lockedfile::FileReplacement replacement(page());
        replacement.commit("new");
        EXPECT_EQ(read(folder() / "page.htm~"), "as it was") << secondName;
        EXPECT_FALSE(fs::exists(folder() / "victim.txt"));
        if (secondName) {
            EXPECT_FALSE(fs::equivalent(folder() / "page.htm~", folder() / "other.htm")) << "a copy";
            std::ofstream(folder() / "other.htm") << "changed";
            EXPECT_EQ(read(folder() / "page.htm~"), "as it was");
        }
        // Both names are cleared so that the next pass starts from page.htm alone.
        fs::remove(folder() / "page.htm~");
        fs::remove(folder() / "other.htm");
    }
}

// Killed with SIGKILL at any moment while it replaces a file many times,
// a process leaves the file whole and, once a later one has removed the
// leftovers, nothing beside it.
TEST_F(FileReplacementTest, AKilledReplacementLeavesNothingALaterRunKeeps)
{
    // A 1 MiB body makes each commit long enough for SIGKILL to land in the middle of one. The
    // delay before the kill is 1000 + 1500 × trial µs, from 1 ms at trial 0 to 29.5 ms at trial
    // 19.
    const std::string bytes(1 << 20, 'x');
    for (int trial = 0; trial < 20; ++trial) {
        write(page(), bytes);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                lockedfile::FileReplacement previous(lockedfile::previousVersionName(page()));
                lockedfile::keepReplacedVersion(page(), previous);
                lockedfile::FileReplacement replacement(page());
                replacement.commit(QByteArray::fromStdString(bytes));
            }
        }
        ::usleep(useconds_t(1000 + trial * 1500));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The page is always read whole, so no kill can leave it half written.
        EXPECT_EQ(read(page()), bytes) << trial;
        // Both names are cleaned, because the child may have died while it held a temporary for
        // either the page or its previous version. The page.htm~ name may remain or not, depending
        // on whether the child had already saved a previous version.
        lockedfile::removeLeftoverTemporaries(page());
        lockedfile::removeLeftoverTemporaries(lockedfile::previousVersionName(page()));
        const std::set<std::string> found = names();
        EXPECT_TRUE(found == std::set<std::string>{"page.htm"} || found == (std::set<std::string>{"page.htm", "page.htm~"}))
            << trial << ": " << *found.rbegin();
    }
}

// What removeLeftoverTemporaries takes: this user's files under the names
// replacements give, that no live replacement holds; nothing else.
TEST_F(FileReplacementTest, OnlyLeftoverTemporariesAreRemoved)
{
    write(page(), "page");
    // Of the look-alike names, only "~gkAbc123" is an unlocked regular file with a six-character
    // suffix. The eight-character suffix, the ".backup" name, the locked file and the symlink must
    // all stay, and the link's target must stay unchanged.
    write(folder() / "page.htm.~gkAbc123", "left by a killed run");
    write(folder() / "page.htm.~gkLive12", "a replacement under way");
    write(folder() / "page.htm.~gkToolong7", "the user's");
    write(folder() / "page.htm.backup", "the user's");
    write(folder() / "victim.txt", "someone else's");
    fs::create_symlink(folder() / "victim.txt", folder() / "page.htm.~gkLink12");
    // A shared flock on the file stands for a live replacement holding its temporary. It is
    // released only after removeLeftoverTemporaries has returned.
    const int live = ::open((folder() / "page.htm.~gkLive12").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_SH), 0);

    lockedfile::removeLeftoverTemporaries(page());
    ::close(live);

    EXPECT_EQ(names(), (std::set<std::string>{"page.htm", "page.htm.~gkLive12", "page.htm.~gkToolong7",
                                              "page.htm.backup", "page.htm.~gkLink12", "victim.txt"}));
    EXPECT_EQ(read(folder() / "victim.txt"), "someone else's");
}

TEST_F(FileReplacementTest, NamesNeedNotBeUtf8)
{
    // Byte 0xE9 alone is not valid UTF-8. On POSIX, fs::path keeps the raw bytes, and readFile and
    // keepPreviousVersion must work with them, appending "~" for the previous version.
    const fs::path file = folder() / "p\xe9.htm"; // Latin-1
    write(file, "bytes");
    EXPECT_EQ(lockedfile::readFile(file), QByteArray("bytes"));
    lockedfile::keepPreviousVersion(file);
    EXPECT_EQ(read(folder() / "p\xe9.htm~"), "bytes");
}

} // namespace
