/*
 * Checks appPath::GetAppPath against the default value of the app-paths key under
 * HKEY_LOCAL_MACHINE, written into a temporary registry folder before each case. Each case pairs
 * the stored bytes with the expected folder, or with nullopt when the call must throw the engine
 * error numbered 5.
 */
#include "AppPath.h"

#include "AppPaths.h"
#include "EngineError.h"
#include "Registry.h"
#include "RegistryFolder.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct AppPathCase {
    std::optional<QByteArray> value; // the default value's bytes; nullopt: no key
    std::optional<QString> folder;   // nullopt: the invalid-argument error
};

void PrintTo(const AppPathCase &c, std::ostream *os)
{
    *os << (c.value ? c.value->toStdString() : "(no key)");
}

class AppPathCases : public testing::TestWithParam<AppPathCase> {
protected:
    void SetUp() override
    {
        // A case without a value writes nothing, so the key is absent and GetAppPath must fail.
        if (!GetParam().value)
            return;
        registry::HKEY key = nullptr;
        ASSERT_EQ(registry::RegCreateKeyA(registry::HKEY_LOCAL_MACHINE, registry::appPathsKey, &key), 0);
        const QByteArray &bytes = *GetParam().value;
        // The value is written with its exact byte count, so the first case's trailing NUL is part
        // of the stored 21 bytes.
        ASSERT_EQ(registry::RegSetValueExA(key, {}, registry::REG_SZ, reinterpret_cast<const unsigned char *>(bytes.data()),
                                           registry::DWORD(bytes.size())),
                  0);
        registry::RegCloseKey(key);
    }

    // As a member it is built before SetUp runs, so SetUp's registry calls already go to the
    // temporary folder.
    RegistryFolder hives;
};

TEST_P(AppPathCases, GiveTheFolderWithItsSeparator)
{
    const AppPathCase &c = GetParam();
    if (c.folder) {
        EXPECT_EQ(appPath::GetAppPath(), *c.folder);
        return;
    }
    try {
        appPath::GetAppPath();
        // Reached only when GetAppPath returned instead of throwing.
        ADD_FAILURE() << "no error";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), 5);
        // The message the tool shows names what to run.
        EXPECT_TRUE(error.Description().contains(u"scripts/run.sh"_s)) << error.Description().toStdString();
    }
}

// The folder is everything up to and including the last "/", so "/glyphkeep" gives "/"; a value
// with no "/", an empty value or no key at all gives the error.
INSTANTIATE_TEST_SUITE_P(
    Values, AppPathCases,
    testing::Values(AppPathCase{QByteArray("/opt/Glyph/glyphkeep\0", 21), u"/opt/Glyph/"_s},
                    // any executable name: the folder is what stands before the last "/"
                    AppPathCase{QByteArray("/home/u/\xBA\x7E\xA6\x72 x/glyphkeep.exe"), u"/home/u/漢字 x/"_s},
                    AppPathCase{QByteArray("/glyphkeep"), u"/"_s},
                    AppPathCase{QByteArray("glyphkeep"), std::nullopt},
                    AppPathCase{QByteArray(""), std::nullopt},
                    AppPathCase{std::nullopt, std::nullopt}));

} // namespace
