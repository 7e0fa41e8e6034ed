/*
 * Runs glyphkeep_register as a child process on the test's registry hives and checks what it
 * registers and what --query prints. Exit codes are 0 on success, 1 when it cannot write or has
 * nothing to query, and 2 for a wrong command line.
 */
#include "AppPaths.h"
#include "RegistryFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;
using namespace registry;

namespace {

struct RunResult {
    int exitCode;
    QString output;
    QString errors;
};

class RegisterMain : public testing::Test {
protected:
    // glyphkeep_register with these arguments, on the test's hives.
    RunResult run(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(GLYPHKEEP_REGISTER), arguments);
        // EXPECT rather than ASSERT, so run still returns a result when the process does not
        // finish.
        EXPECT_TRUE(process.waitForFinished());
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Each test gets its own RegistryFolder, so registrations never carry over between tests.
    RegistryFolder hives;
};

TEST_F(RegisterMain, RegistersForTheMachineOrWithUserForTheCurrentUserAlone)
{
    ASSERT_EQ(run({u"/opt/gk"_s}).exitCode, 0);
    // The registered program is the folder with "glyphkeep" appended. The current user's hive
    // stays empty without --user.
    EXPECT_EQ(registeredPath(HKEY_LOCAL_MACHINE), u"/opt/gk/glyphkeep"_s);
    EXPECT_EQ(registeredPath(HKEY_CURRENT_USER), std::nullopt);

    ASSERT_EQ(run({u"--user"_s, u"/home/u/gk/"_s}).exitCode, 0);
    // With the trailing slash, "/home/u/gk/" yields "/home/u/gk/glyphkeep" with no doubled slash.
    // The machine entry stays, while mainProgramFolder follows the user's entry.
    EXPECT_EQ(registeredPath(HKEY_CURRENT_USER), u"/home/u/gk/glyphkeep"_s);
    EXPECT_EQ(registeredPath(HKEY_LOCAL_MACHINE), u"/opt/gk/glyphkeep"_s);
    EXPECT_EQ(mainProgramFolder(), u"/home/u/gk/"_s);
}

TEST_F(RegisterMain, QueryPrintsTheProgramTheProgramsGoBy)
{
    // Nothing is registered yet, so the query exits 1.
    EXPECT_EQ(run({u"--query"_s}).exitCode, 1);
    ASSERT_EQ(run({u"/opt/gk"_s}).exitCode, 0);
    const RunResult machine = run({u"--query"_s});
    EXPECT_EQ(machine.exitCode, 0);
    EXPECT_EQ(machine.output, u"/opt/gk/glyphkeep\n"_s);
    ASSERT_EQ(run({u"--user"_s, u"/home/u/gk"_s}).exitCode, 0);
    // When both hives hold a program, the query prints the current user's.
    EXPECT_EQ(run({u"--query"_s}).output, u"/home/u/gk/glyphkeep\n"_s);
}

TEST_F(RegisterMain, AHiveItCannotWriteFailsNamingTheOtherWay)
{
    // A folder where the machine's hive file should be: it cannot be written.
    std::filesystem::create_directory(hives.localMachineFile());
    const RunResult failed = run({u"/opt/gk"_s});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.contains(u"--user"_s)) << failed.errors.toStdString();
    EXPECT_EQ(run({u"--user"_s, u"/opt/gk"_s}).exitCode, 0);
    EXPECT_EQ(mainProgramFolder(), u"/opt/gk/"_s);
}

TEST_F(RegisterMain, AWrongCommandLineChangesNothing)
{
    for (const QStringList &arguments : {QStringList{}, QStringList{u"--user"_s}, QStringList{u"a"_s, u"b"_s},
                                           QStringList{u"--query"_s, u"/opt/gk"_s}})
        EXPECT_EQ(run(arguments).exitCode, 2);
    // None of the wrong command lines creates either hive file.
    EXPECT_FALSE(std::filesystem::exists(hives.currentUserFile()));
    EXPECT_FALSE(std::filesystem::exists(hives.localMachineFile()));
}

} // namespace
