#include "AppPaths.h"
#include "RegistryFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace registry;

namespace {

class AppPaths : public testing::Test {
protected:
    void setRaw(const QByteArray &value)
    {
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
    EXPECT_EQ(QByteArray(buffer, size), QByteArray("/opt/\xA6\x72\xA7\xCE/bin/glyphkeep\0", 24));
    RegCloseKey(key);
    // A name other than glyphkeep: the folder is still the text up to the last "/".
    ASSERT_EQ(registerMainProgram(u"/x/gk"_s), ERROR_SUCCESS);
    EXPECT_EQ(mainProgramFolder(), u"/x/"_s);
}

TEST_F(AppPaths, ALongPathIsReadWhole)
{
    const QString folder = u"/"_s + QString(u"深層目錄/"_s).repeated(60);
    ASSERT_EQ(registerMainProgram(folder + u"glyphkeep"_s), ERROR_SUCCESS);
    EXPECT_EQ(mainProgramFolder(), folder);
}

TEST_F(AppPaths, ValueIsCutAtItsFirstNul)
{
    setRaw(QByteArray("/a/glyphkeep\0/b/other", 21));
    EXPECT_EQ(mainProgramFolder(), u"/a/"_s);
}

TEST_F(AppPaths, MissingOrUnusableRegistrationGivesNothing)
{
    EXPECT_EQ(mainProgramPath(), std::nullopt);
    EXPECT_EQ(mainProgramFolder(), std::nullopt);
    setRaw("glyphkeep");
    EXPECT_EQ(mainProgramFolder(), std::nullopt);
    RegistryFolder::write(folder.localMachineFile(), "garbage");
    EXPECT_EQ(mainProgramPath(), std::nullopt);
}

TEST_F(AppPaths, PathsThatCodePage950CannotHoldAreRefused)
{
    EXPECT_EQ(registerMainProgram(u"/home/zoë/glyphkeep"_s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registerMainProgram(u"relative/glyphkeep"_s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(mainProgramPath(), std::nullopt);
}

} // namespace
