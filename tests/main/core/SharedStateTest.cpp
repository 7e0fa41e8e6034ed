/*
 * Tests SharedState's start-up sequence against fixture databases built in a temporary folder.
 * OpenDatabases opens five database files from that folder and fills the font name table.
 * OpenSharedRecordsets then opens the shared recordsets on them and returns a non-null result
 * that, dereferenced, is what LoadConnectionSymbols takes, so the tests call the three in that
 * order. Every test builds the fixture files first, because OpenDatabases reads whatever is in
 * folder(). Failures come out as dao::EngineError, whose number and description are checked for a
 * missing file, a missing table and a truncated file.
 */
#include "SharedState.h"

#include "DamagedDatabase.h"
#include "EngineError.h"
#include "FixtureDatabases.h"
#include "Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh temporary folder and a default-constructed SharedState. QTemporaryDir
// deletes the folder and its fixture files when the fixture is destroyed.
class SharedStateTest : public ::testing::Test
{
protected:
    // Goes through UTF-16 so that a temporary path with non-ASCII characters reaches
    // std::filesystem::path intact.
    std::filesystem::path folder() const { return dir.path().toStdU16String(); }

    void build(const QString &mainRows)
    {
        // Only glyphkeep.mdb gets the extra SQL rows. The tests still expect all five files
        // OpenDatabases needs to exist after this call.
        fixtures::buildDatabases(folder(), {{u"glyphkeep.mdb"_s, mainRows}});
    }

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first, and anything the state holds open is released
    // before the folder is deleted.
    SharedState state;
};

TEST_F(SharedStateTest, OpensTheFiveDatabasesAndLoadsTheFontTable)
{
    build(fixtures::fixtureText(u"rows/base-main.sql"_s));
    // Checked before OpenDatabases, so it shows the default state rather than anything loaded.
    EXPECT_EQ(state.currentGlyphNumber, 0);

    state.OpenDatabases(folder());

    for (const auto &database : {state.mainDatabase, state.sealDatabase, state.bronzeDatabase, state.oracleDatabase,
                                 state.chuDatabase})
        EXPECT_TRUE(database);
    // Spot checks at slots 0, 8 and 17. Slot 20 shows that slots with no loaded name stay empty
    // strings.
    EXPECT_EQ(state.fontNameTable[0], u"標楷體"_s);
    EXPECT_EQ(state.fontNameTable[8], u"標楷體外字集八"_s);
    EXPECT_EQ(state.fontNameTable[17], u"Qenli楚系文字"_s);
    EXPECT_TRUE(state.fontNameTable[20].isEmpty());
}

TEST_F(SharedStateTest, SharedRecordsetsCarryTheirStartIndexes)
{
    build(fixtures::fixtureText(u"rows/base-main.sql"_s));
    state.OpenDatabases(folder());
    const auto symbols = state.OpenSharedRecordsets();
    ASSERT_TRUE(symbols);

    // Pairs a pointer-to-member with the index name that Index() should report for that recordset.
    // An empty string means Index() returns nothing.
    const std::pair<SharedState::RecordsetPtr SharedState::*, QString> expected[] = {
        {&SharedState::currentGlyphRecordset, u"字形"_s},     {&SharedState::symbolClassRecordset, u""_s},
        {&SharedState::kangxiRadicalRecordset, u""_s},        {&SharedState::shuowenRadicalRecordset, u""_s},
        {&SharedState::currentAltFormRecordset, u"字根"_s},   {&SharedState::mainGlyphRecordset, u"字形"_s},
        {&SharedState::mainComponentRecordset, u""_s},        {&SharedState::sealGlyphRecordset, u"字形"_s},
        {&SharedState::sealComponentRecordset, u""_s},        {&SharedState::sealAltFormRecordset, u"字根"_s},
        {&SharedState::bronzeGlyphRecordset, u"字形"_s},      {&SharedState::bronzeSupplementRecordset, u"楷書編號"_s},
        {&SharedState::bronzeComponentRecordset, u""_s},      {&SharedState::bronzeAltFormRecordset, u"字根"_s},
        {&SharedState::oracleGlyphRecordset, u"字形"_s},      {&SharedState::oracleComponentRecordset, u""_s},
        {&SharedState::oracleAltFormRecordset, u"字根"_s},    {&SharedState::chuGlyphRecordset, u"字形"_s},
        {&SharedState::chuComponentRecordset, u""_s},         {&SharedState::chuAltFormRecordset, u"字根"_s},
    };
    // One loop covers all twenty recordsets. ASSERT stops at the first null pointer, so Index() is
    // never called through one.
    for (const auto &[member, index] : expected) {
        ASSERT_TRUE(state.*member);
        EXPECT_EQ((state.*member)->Index(), index);
    }
    // Two recordsets on the main glyph table, not one.
    EXPECT_NE(state.currentGlyphRecordset, state.mainGlyphRecordset);
}

TEST_F(SharedStateTest, ConnectionSymbolsComeFromTheFirstFourteenRowsOnly)
{
    // The appended rows put 'x' and 'y' under numbers 1 and 2. The checks below expect neither of
    // them in connectionSymbols.
    build(fixtures::fixtureText(u"rows/base-main.sql"_s)
          + u"INSERT INTO 符號 (編號, 字形) VALUES (1, 'x'), (2, 'y');"_s);
    state.OpenDatabases(folder());
    state.LoadConnectionSymbols(*state.OpenSharedRecordsets());

    // Each entry is a one-character string. Index 14 is the highest one checked.
    EXPECT_EQ(state.connectionSymbols[1], QString(QChar(0xF6A4)));
    EXPECT_EQ(state.connectionSymbols[2], QString(QChar(0xF6A3)));
    EXPECT_EQ(state.connectionSymbols[12], QString(QChar(0xF6AE)));
    EXPECT_EQ(state.connectionSymbols[14], QString(QChar(0xF6B0)));
}

TEST_F(SharedStateTest, MissingFileOrTableRaisesTheEngineError)
{
    build(fixtures::fixtureText(u"rows/base-main.sql"_s));
    // Removing one of the five files makes OpenDatabases fail on that file.
    std::filesystem::remove(folder() / "gkpjiagu.mdb");
    try {
        state.OpenDatabases(folder());
        // Reached only if no exception is thrown. The catch checks the number and that the
        // description names both the missing file and scripts/run.sh.
        FAIL() << "no error";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), 3024);
        EXPECT_TRUE(error.Description().contains(u"gkpjiagu.mdb")) << error.what();
        EXPECT_TRUE(error.Description().contains(u"scripts/run.sh")) << error.what();
    }

    // Rebuilding only gkpjiagu.mdb, without its 異寫字根 table, lets OpenDatabases succeed. The
    // failure then moves to OpenSharedRecordsets, whose error must name both the table and the
    // file.
    fixtures::buildDatabase(folder(), u"gkpjiagu.mdb"_s, u"DROP TABLE 異寫字根;"_s);
    state.OpenDatabases(folder());
    try {
        state.OpenSharedRecordsets();
        FAIL() << "no error";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), 3078);
        EXPECT_TRUE(error.Description().contains(u"異寫字根"));
        EXPECT_TRUE(error.Description().contains(u"gkpjiagu.mdb")) << error.what();
    }
}

// A damaged database stops the start-up with the file's name, before any
// lookup meets the damage.
TEST_F(SharedStateTest, ADamagedDatabaseIsNamedWhenOpened)
{
    build(fixtures::fixtureText(u"rows/base-main.sql"_s));
    // Cuts the file to its first 1024 bytes.
    damage::truncate(folder() / "gkpbronz.mdb", 1024);
    try {
        state.OpenDatabases(folder());
        FAIL() << "no error";
    } catch (const dao::EngineError &error) {
        // Only the low byte of the number is compared, so any error number whose low byte is 11
        // passes.
        EXPECT_EQ(error.Number() & 0xFF, 11) << error.what();
        EXPECT_TRUE(error.Description().contains(u"gkpbronz.mdb")) << error.what();
    }
}

} // namespace
