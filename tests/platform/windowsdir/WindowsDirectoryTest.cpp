/*
 * Checks where windowsdir::GetWindowsDirectory puts its folder. It uses GLYPHKEEP_WINDOWS_DIR when
 * that is set, else glyphkeep under XDG_DATA_HOME, else glyphkeep under HOME's .local/share, and
 * makes a Temp folder inside it. It gives no result when either folder cannot be a directory. Each
 * test sets the variables through ScopedVariable and points them into its own temporary folder.
 */
#include "WindowsDirectory.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets or clears an environment variable for the object's life.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        // A null value unsets the variable, while an empty but non-null one sets it to the empty
        // value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // The `had` flag is needed because qgetenv gives an empty array both for an unset and an empty
    // variable.
    ~ScopedVariable()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char *name;
    QByteArray old;
    bool had;
};

class WindowsDirectory : public testing::Test {
protected:
    std::filesystem::path root() const { return dir.path().toStdU16String(); }
    QTemporaryDir dir;
};

TEST_F(WindowsDirectory, TestFolderIsCreatedWithItsTempFolder)
{
    const ScopedVariable windows("GLYPHKEEP_WINDOWS_DIR", (dir.path() + "/win").toUtf8());
    const auto folder = windowsdir::GetWindowsDirectory();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, root() / "win");
    EXPECT_TRUE(std::filesystem::is_directory(root() / "win" / "Temp"));
    // A second call finds both and changes nothing.
    EXPECT_EQ(windowsdir::GetWindowsDirectory(), folder);
}

TEST_F(WindowsDirectory, UserDataFolderOtherwise)
{
    // The inner block sets XDG_DATA_HOME only for the first check; leaving it sends the lookup on
    // to HOME.
    const ScopedVariable windows("GLYPHKEEP_WINDOWS_DIR", QByteArray());
    {
        const ScopedVariable data("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
        EXPECT_EQ(windowsdir::GetWindowsDirectory(), root() / "data" / "glyphkeep");
    }
    const ScopedVariable data("XDG_DATA_HOME", QByteArray());
    const ScopedVariable home("HOME", dir.path().toUtf8());
    EXPECT_EQ(windowsdir::GetWindowsDirectory(), root() / ".local" / "share" / "glyphkeep");
    EXPECT_TRUE(std::filesystem::is_directory(root() / ".local" / "share" / "glyphkeep" / "Temp"));
}

TEST_F(WindowsDirectory, FolderThatCannotBeMadeIsReported)
{
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const ScopedVariable windows("GLYPHKEEP_WINDOWS_DIR", (dir.path() + "/file/win").toUtf8());
    // Nothing can be created under a regular file, so the call gives no result.
    EXPECT_EQ(windowsdir::GetWindowsDirectory(), std::nullopt);
    // A plain file named Temp is no folder either.
    const ScopedVariable other("GLYPHKEEP_WINDOWS_DIR", dir.path().toUtf8());
    // The folder itself exists here, but its Temp is a plain file.
    QFile temp(dir.path() + "/Temp");
    ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
    EXPECT_EQ(windowsdir::GetWindowsDirectory(), std::nullopt);
}

} // namespace
