#include "AppPath.h"

#include "EngineError.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct AppPathCase {
    std::optional<QString> value; // nullopt: no key or no default value
    std::optional<QString> folder; // nullopt: the invalid-argument error
};

void PrintTo(const AppPathCase &c, std::ostream *os)
{
    *os << (c.value ? c.value->toStdString() : "(no value)");
}

class AppPathCases : public testing::TestWithParam<AppPathCase> {};

TEST_P(AppPathCases, KeepsTheFolderWithItsSeparator)
{
    const AppPathCase &c = GetParam();
    if (c.folder) {
        EXPECT_EQ(appPath::programFolderOf(c.value), *c.folder);
        return;
    }
    try {
        appPath::programFolderOf(c.value);
        ADD_FAILURE() << "no error";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, AppPathCases,
    testing::Values(AppPathCase{u"/opt/Glyph/glyphkeep"_s, u"/opt/Glyph/"_s},
                    // any executable name: the folder is what stands before the last "/"
                    AppPathCase{u"/home/u/漢字 字形/glyphkeep.exe"_s, u"/home/u/漢字 字形/"_s},
                    AppPathCase{u"/glyphkeep"_s, u"/"_s},
                    AppPathCase{u"/opt/glyph/"_s, u"/opt/glyph/"_s},
                    AppPathCase{u"glyphkeep"_s, std::nullopt},
                    AppPathCase{u""_s, std::nullopt},
                    AppPathCase{std::nullopt, std::nullopt}));

} // namespace
