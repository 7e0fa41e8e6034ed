// The private-use code points of a program folder's databases, on fixture
// databases with codes in several files, tables and fields.
#include "PrivateUseCodes.h"

#include "DBEngine.h"
#include "EngineError.h"
#include "FixtureDatabases.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

// Converts through UTF-16, so a folder name outside ASCII stays intact.
std::filesystem::path pathOf(const QTemporaryDir &dir)
{
    return dir.path().toStdU16String();
}

TEST(PrivateUseCodes, EveryCodeOfEveryTextValueWithItsFirstPlace)
{
    QTemporaryDir dir;
    fixtures::buildDatabases(pathOf(dir), {
        {u"glyphkeep.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 連接符號, 部件序, 注音) VALUES "
                             "(1, '\uE000', 0, '\uE000', NULL), (2, '北', 1, '\uE001匕', 'ㄅㄟ3'), "
                             "(3, '\uF900', 0, '\uF8FF', NULL);"
                             "INSERT INTO 字根 (字形, 編號) VALUES ('\uE002', 1), ('\uE001', 2);"_s},
        {u"gkpseal.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 字體) VALUES (1, '\uE003', 13);"_s},
        {u"gkpchu.mdb"_s, u"INSERT INTO 異寫字根 (字根, 異寫) VALUES ('木', '\uF6A4\uE004');"_s},
    });

    const std::map<char16_t, QString> expected = {
        {0xE000, u"glyphkeep.mdb 檢字表.字形"_s},   {0xE001, u"glyphkeep.mdb 檢字表.部件序"_s},
        {0xF8FF, u"glyphkeep.mdb 檢字表.部件序"_s}, {0xE002, u"glyphkeep.mdb 字根.字形"_s},
        {0xE003, u"gkpseal.mdb 檢字表.字形"_s},     {0xF6A4, u"gkpchu.mdb 異寫字根.異寫"_s},
        {0xE004, u"gkpchu.mdb 異寫字根.異寫"_s},
    };
    EXPECT_EQ(privateUseCodes(dao::DBEngine(), pathOf(dir)), expected);
}

TEST(PrivateUseCodes, EmptyDatabasesHoldNone)
{
    QTemporaryDir dir;
    // With no rows given, every fixture database exists but holds nothing.
    fixtures::buildDatabases(pathOf(dir));
    EXPECT_TRUE(privateUseCodes(dao::DBEngine(), pathOf(dir)).empty());
}

TEST(PrivateUseCodes, MissingDatabaseIsTheEnginesError)
{
    QTemporaryDir dir;
    fixtures::buildDatabases(pathOf(dir));
    // Only one database of the set is missing.
    std::filesystem::remove(pathOf(dir) / "gkpjiagu.mdb");
    try {
        privateUseCodes(dao::DBEngine(), pathOf(dir));
        FAIL() << "a missing database must fail";
    } catch (const dao::EngineError &error) {
        // The engine's own error comes through as a dao::EngineError with the engine's number, not
        // a different error type.
        EXPECT_EQ(error.Number(), 3024);
    }
}

} // namespace
