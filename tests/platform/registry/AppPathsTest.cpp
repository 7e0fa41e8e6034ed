/*
 * Tests registering the main program's path under appPathsKey and reading back its path and
 * folder, using the registry kept in files by RegistryFolder. Paths are stored as code page 950
 * text with a terminating NUL, and the folder is the path up to and including its last "/". setRaw
 * stores bytes that registerMainProgram would not write, to check how the readers cope with them.
 * The parameterised lookup fixes the order of the hives: the current user's registration comes
 * before the machine's, and an unreadable user hive falls back to the machine's.
 */
#include "AppPaths.h"
#include "RegistryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace Qt::StringLiterals;
using namespace registry;

namespace {

class AppPaths : public testing::Test {
protected:
    void setRaw(const QByteArray &value)
    {
        // Stores the bytes as given, with no NUL added, as the default value of appPathsKey in
        // HKEY_LOCAL_MACHINE.
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, appPathsKey, &key), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, QString(), REG_SZ,
                                 reinterpret_cast<const unsigned char *>(value.constData()),
                                 static_cast<DWORD>(value.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    RegistryFolder folder;
};

TEST_F(AppPaths, RegisteredProgramGivesItsFolderWhateverItsName)
{
    ASSERT_EQ(registerMainProgram(u"/opt/字形/bin/glyphkeep"_s), ERROR_SUCCESS);
    EXPECT_EQ(mainProgramPath(), u"/opt/字形/bin/glyphkeep"_s);
    EXPECT_EQ(mainProgramFolder(), u"/opt/字形/bin/"_s);
    // Stored as code page 950 with its terminating NUL, as the Windows callers expect.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, appPathsKey, &key), ERROR_SUCCESS);
    char buffer[255];
    LONG size = sizeof buffer;
    ASSERT_EQ(RegQueryValueA(key, QString(), buffer, &size), ERROR_SUCCESS);
    // 24 bytes: "/opt/" (5), the two folder characters (4), "/bin/glyphkeep" (14), and the NUL.
    EXPECT_EQ(QByteArray(buffer, size), QByteArray("/opt/\xA6\x72\xA7\xCE/bin/glyphkeep\0", 24));
    RegCloseKey(key);
    // A name other than glyphkeep: the folder is still the text up to the last "/".
    ASSERT_EQ(registerMainProgram(u"/x/gk"_s), ERROR_SUCCESS);
    EXPECT_EQ(mainProgramFolder(), u"/x/"_s);
}

TEST_F(AppPaths, ALongPathIsReadWhole)
{
    // Sixty levels of a four-character folder name give a path of several hundred bytes, so the
    // reader must not stop at a small fixed buffer.
    const QString folder = u"/"_s + QString(u"深層目錄/"_s).repeated(60);
    ASSERT_EQ(registerMainProgram(folder + u"glyphkeep"_s), ERROR_SUCCESS);
    EXPECT_EQ(mainProgramFolder(), folder);
}

TEST_F(AppPaths, ValueIsCutAtItsFirstNul)
{
    // The NUL sits at byte 12, so the reader stops at "/a/glyphkeep" and ignores the rest.
    setRaw(QByteArray("/a/glyphkeep\0/b/other", 21));
    EXPECT_EQ(mainProgramFolder(), u"/a/"_s);
}

TEST_F(AppPaths, MissingOrUnusableRegistrationGivesNothing)
{
    // With nothing registered, both readers give nullopt and not an empty string.
    EXPECT_EQ(mainProgramPath(), std::nullopt);
    EXPECT_EQ(mainProgramFolder(), std::nullopt);
    // A value without "/" has no folder part, so no folder is given.
    setRaw("glyphkeep");
    EXPECT_EQ(mainProgramFolder(), std::nullopt);
    // An unparseable hive gives nullopt rather than an error.
    RegistryFolder::write(folder.localMachineFile(), "garbage");
    EXPECT_EQ(mainProgramPath(), std::nullopt);
}

// Which hive's registration the programs go by: the current user's before the
// machine's, each alone, neither.
struct LookupCase {
    // The instantiation's name generator uses it as the test's name suffix.
    const char *name;
    std::optional<QString> user;    // registered in HKEY_CURRENT_USER
    std::optional<QString> machine; // registered in HKEY_LOCAL_MACHINE
    std::optional<QString> folder;  // the program folder the programs find
};

class AppPathsLookup : public testing::TestWithParam<LookupCase> {
protected:
    RegistryFolder folder;
};

TEST_P(AppPathsLookup, ReadsTheUsersHiveBeforeTheMachines)
{
    const LookupCase &c = GetParam();
    if (c.user)
        ASSERT_EQ(registerMainProgram(*c.user, HKEY_CURRENT_USER), ERROR_SUCCESS);
    if (c.machine)
        ASSERT_EQ(registerMainProgram(*c.machine, HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    // Besides the folder found, each hive must hold only its own registration. The user's hive
    // file must exist only when something was registered there, so the lookup itself never creates
    // it.
    EXPECT_EQ(mainProgramFolder(), c.folder);
    // Each registration went into its own hive alone.
    EXPECT_EQ(registeredPath(HKEY_CURRENT_USER), c.user);
    EXPECT_EQ(registeredPath(HKEY_LOCAL_MACHINE), c.machine);
    EXPECT_EQ(std::filesystem::exists(folder.currentUserFile()), c.user.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Hives, AppPathsLookup,
    testing::Values(LookupCase{"UserOverMachine", u"/home/u/gk/glyphkeep"_s, u"/opt/gk/glyphkeep"_s, u"/home/u/gk/"_s},
                    LookupCase{"MachineAlone", std::nullopt, u"/opt/gk/glyphkeep"_s, u"/opt/gk/"_s},
                    LookupCase{"UserAlone", u"/home/u/gk/glyphkeep"_s, std::nullopt, u"/home/u/gk/"_s},
                    LookupCase{"Neither", std::nullopt, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

TEST_F(AppPaths, AnUnreadableUserHiveLeavesTheMachinesRegistration)
{
    ASSERT_EQ(registerMainProgram(u"/opt/gk/glyphkeep"_s), ERROR_SUCCESS);
    // Garbage in the user's hive makes the lookup fall back to the machine's registration instead
    // of failing.
    RegistryFolder::write(folder.currentUserFile(), "garbage");
    EXPECT_EQ(mainProgramFolder(), u"/opt/gk/"_s);
}

TEST_F(AppPaths, PathsThatCodePage950CannotHoldAreRefused)
{
    // "ë" has no code page 950 code, and a relative path has no folder to give; both are refused
    // and nothing is stored.
    EXPECT_EQ(registerMainProgram(u"/home/zoë/glyphkeep"_s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registerMainProgram(u"relative/glyphkeep"_s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(mainProgramPath(), std::nullopt);
}

} // namespace
