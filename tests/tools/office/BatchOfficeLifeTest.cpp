// A batch tool killed, or ended by a signal, takes its office with it; the
// office's folder goes when the next office starts.
#include "OfficeFolders.h"

#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

extern char **environ;

namespace {

// Whether the process is gone (or only a zombie nobody reaps).
bool gone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// The folder of the office's profile, from its environment.
std::filesystem::path officeFolder(pid_t pid)
{
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environment.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &argument : environment.readAll().split('\0')) {
        const QByteArray key = "UserInstallation=file://";
        if (argument.startsWith(key))
            return std::filesystem::path(argument.mid(key.size()).toStdString()).parent_path();
    }
    return {};
}

// The stand-in tool, started with `environment`, and the office it started;
// an office of 0 when it started none (the tool is then ended).
struct ToolAndOffice {
    pid_t tool = -1;
    pid_t office = 0;
};

ToolAndOffice startTool(char *const *environment)
{
    ToolAndOffice started;
    int output[2];
    if (pipe(output) != 0)
        return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char *argv[] = {const_cast<char *>(BATCH_OFFICE_HOLDER), nullptr};
    const int spawned = posix_spawn(&started.tool, BATCH_OFFICE_HOLDER, &actions, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    FILE *lines = fdopen(output[0], "r");
    long office = 0;
    if (spawned == 0 && fscanf(lines, "%ld", &office) == 1 && office > 0) {
        started.office = pid_t(office);
    } else if (spawned == 0) {
        kill(started.tool, SIGKILL);
        waitpid(started.tool, nullptr, 0);
    }
    fclose(lines);
    return started;
}

// The entries of a process's environment.
QList<QByteArray> environmentOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\0');
}

class BatchOfficeLife : public testing::TestWithParam<int> {};

TEST_P(BatchOfficeLife, EndsWithItsTool)
{
    const auto [tool, office] = startTool(environ);
    ASSERT_GT(office, 0) << "the tool started no office";
    const std::filesystem::path folder = officeFolder(pid_t(office));
    ASSERT_FALSE(folder.empty());

    kill(tool, GetParam());
    int status = 0;
    ASSERT_EQ(waitpid(tool, &status, 0), tool);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "ended by the signal, as without an office";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!gone(pid_t(office)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(gone(pid_t(office))) << "office " << office << " outlived its tool";

    const office::libreoffice::OfficeFolders next;
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

// A tool started in the POSIX locale starts its office with a UTF-8
// character type, in which the office reads any file name.
TEST(BatchOffice, StartsInAUtf8Locale)
{
    std::vector<QByteArray> entries{"LC_ALL=C", "LANG=C"};
    for (char **entry = environ; *entry; ++entry)
        if (!QByteArray(*entry).startsWith("LC_") && !QByteArray(*entry).startsWith("LANG="))
            entries.emplace_back(*entry);
    std::vector<char *> environment;
    for (QByteArray &entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);

    const auto [tool, office] = startTool(environment.data());
    ASSERT_GT(office, 0) << "the tool started no office";
    const QList<QByteArray> officeEnvironment = environmentOf(office);
    kill(tool, SIGTERM);
    waitpid(tool, nullptr, 0);

    EXPECT_TRUE(officeEnvironment.contains("LC_CTYPE=C.UTF-8"));
    EXPECT_FALSE(officeEnvironment.contains("LC_ALL=C"));
    EXPECT_TRUE(officeEnvironment.contains("LANG=C"));
}

INSTANTIATE_TEST_SUITE_P(Signals, BatchOfficeLife, testing::Values(SIGKILL, SIGTERM),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGKILL ? "SIGKILL" : "SIGTERM");
                         });

} // namespace
