/*
 * Checks how the engine opens database files and how a database and its recordsets behave once
 * closed or dropped. Each test runs in its own folder from DaoTest. The helper open turns SQL into
 * an opened database, and the tests then drive OpenDatabase, OpenRecordset and Close. They check
 * the JetError number and message raised, and what the folder holds afterwards. Databases and
 * recordsets are shared_ptrs, so a test can release the database handle before its recordsets and
 * watch those recordsets go on working.
 */
#include "DaoTestSupport.h"

#include <QFile>

namespace {

using daotest::DaoTest;
using daotest::raises;
using dao::JetError;

// Two rows, with 口 first in both table order and 字形 order. Tests rely on 口 being the first row and
// on a count of 2.
const QString smallTable = QStringLiteral(
    "CREATE TABLE 字根 (字形 TEXT, 編號 INTEGER);"
    "CREATE INDEX \"字根.字形\" ON 字根 (字形);"
    "INSERT INTO 字根 VALUES ('口', 12), ('木', 40);");

class OpenDatabase : public DaoTest
{
};

// The message must name the file, and the failed open must leave the folder with no entry at all.
TEST_F(OpenDatabase, MissingFileRaisesFileNotFoundAndCreatesNothing)
{
    const auto path = pathOf(QStringLiteral("glyphkeep.mdb"));
    try {
        engine.OpenDatabase(path);
        FAIL() << "opened a missing file";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), int(JetError::FileNotFound));
        EXPECT_TRUE(error.Description().contains(QStringLiteral("glyphkeep.mdb")));
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(OpenDatabase, FilesThatAreNoDatabaseRaiseUnrecognizedFormatAndStayAsTheyWere)
{
    // A text file and a zero-byte file. Both must be refused, and neither may be rewritten,
    // truncated or joined by another file.
    const QByteArray contents[] = {QByteArray("this is a settings file, not a database\n"), QByteArray()};
    for (const QByteArray &content : contents) {
        // The same path is reused each round. Truncate makes the second round a real zero-byte
        // file rather than leftovers of the first.
        const auto path = pathOf(QStringLiteral("gkpseal.mdb"));
        QFile file(QString::fromStdU16String(path.u16string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();

        // The streamed size shows which of the two contents failed.
        EXPECT_TRUE(raises(JetError::UnrecognizedFormat, [&] { engine.OpenDatabase(path); })) << content.size();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);
        file.close();
        // Only the file itself: the refused open leaves no companion file behind.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("gkpseal.mdb")});
    }
}

TEST_F(OpenDatabase, MissingTableRaisesTableNotFoundWithItsName)
{
    const auto database = open(smallTable);
    try {
        database->OpenRecordset(QStringLiteral("部件外字"));
        FAIL() << "opened a missing table";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), int(JetError::TableNotFound));
        EXPECT_TRUE(error.Description().contains(QStringLiteral("部件外字")));
    }
}

// Table and index names match with A-Z folded, so big5codes and CODEINDEX are found.
TEST_F(OpenDatabase, TableAndIndexNamesIgnoreTheCaseOfAsciiLetters)
{
    const auto database = open(QStringLiteral("CREATE TABLE Big5Codes (Code TEXT);"
                                              "CREATE INDEX \"Big5Codes.CodeIndex\" ON Big5Codes (Code);"
                                              "INSERT INTO Big5Codes VALUES ('A440');"));
    const auto recordset = database->OpenRecordset(QStringLiteral("big5codes"));
    recordset->setIndex(QStringLiteral("CODEINDEX"));
    recordset->Seek(QStringLiteral("="), QStringLiteral("A440"));
    EXPECT_FALSE(recordset->NoMatch());
    // The fullwidth Ｂ is not an ASCII letter, so no folding makes it match B.
    EXPECT_TRUE(raises(JetError::TableNotFound, [&] { database->OpenRecordset(QStringLiteral("Ｂig5codes")); }));
}

// A bare table name takes no parameters, and passing one is an argument error rather than being
// ignored.
TEST_F(OpenDatabase, TableNameWithParamsIsRefused)
{
    const auto database = open(smallTable);
    EXPECT_TRUE(raises(JetError::InvalidArgument, [&] { database->OpenRecordset(QStringLiteral("字根"), {1}); }));
}

class CloseDatabase : public DaoTest
{
};

// Close is called twice, and the second call must not raise. Afterwards the database, a table
// recordset and a query recordset all raise ObjectClosed, while Close on each recordset still
// succeeds.
TEST_F(CloseDatabase, UseAfterCloseRaisesObjectClosedForTheDatabaseAndItsRecordsets)
{
    const auto database = open(smallTable);
    const auto table = database->OpenRecordset(QStringLiteral("字根"));
    const auto query = database->OpenRecordset(QStringLiteral("SELECT 字形 FROM 字根"));
    database->Close();
    database->Close();

    EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { database->OpenRecordset(QStringLiteral("字根")); }));
    for (const auto &recordset : {table, query}) {
        EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { recordset->Fields(QStringLiteral("字形")); }));
        EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { recordset->MoveNext(); }));
        EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { recordset->Eof(); }));
        recordset->Close();
    }
    EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { table->setIndex(QStringLiteral("字形")); }));
}

TEST_F(CloseDatabase, ClosingARecordsetLeavesTheDatabaseAndOtherRecordsetsOpen)
{
    const auto database = open(smallTable);
    const auto first = database->OpenRecordset(QStringLiteral("字根"));
    const auto second = database->OpenRecordset(QStringLiteral("字根"));
    first->Close();
    EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { first->MoveFirst(); }));
    EXPECT_EQ(second->Fields(QStringLiteral("字形")), QVariant(QStringLiteral("口")));
    // count(*) comes back as a 64-bit integer, hence 2LL.
    EXPECT_EQ(database->OpenRecordset(QStringLiteral("SELECT count(*) FROM 字根"))->Fields(0), QVariant(2LL));
}

TEST_F(CloseDatabase, ObjectsMayGoInAnyOrder)
{
    auto database = open(smallTable);
    auto walking = database->OpenRecordset(QStringLiteral("SELECT 字形 FROM 字根"));
    auto table = database->OpenRecordset(QStringLiteral("字根"));
    table->setIndex(QStringLiteral("字形"));
    table->Seek(QStringLiteral("="), QStringLiteral("口"));

    // Dropping the database object leaves its recordsets working.
    database.reset();
    // After the seek to 口 (編號 12), MoveNext in 字形 order reaches 木, whose 編號 is 40.
    table->MoveNext();
    EXPECT_EQ(table->Fields(QStringLiteral("編號")), QVariant(40LL));
    walking.reset();
    table.reset();

    // Closing a database while its statements are in the middle of a walk.
    database = open(smallTable);
    walking = database->OpenRecordset(QStringLiteral("SELECT 字形 FROM 字根"));
    table = database->OpenRecordset(QStringLiteral("字根"));
    database->Close();
    database.reset();
    walking.reset();
    // Close came before the release, so the surviving table recordset reports ObjectClosed even
    // though the query released with it was mid-walk.
    EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { table->MoveLast(); }));
}

// build writes a new test.mdb holding only 水 (99) while the first database stays open. The old
// recordset still sees 12 and 40, and a fresh OpenDatabase of test.mdb sees only 99.
TEST_F(CloseDatabase, AnOpenDatabaseDoesNotStopTheFileBeingRebuilt)
{
    const auto database = open(smallTable);
    const auto recordset = database->OpenRecordset(QStringLiteral("SELECT 編號 FROM 字根 ORDER BY 編號"));
    build(QStringLiteral("CREATE TABLE 字根 (字形 TEXT, 編號 INTEGER); INSERT INTO 字根 VALUES ('水', 99);"));

    // The open database keeps reading the file it opened.
    recordset->MoveLast();
    // Ordered by 編號, the last of 12 and 40 is 40, taken from the old contents.
    EXPECT_EQ(recordset->Fields(0), QVariant(40LL));
    EXPECT_EQ(engine.OpenDatabase(pathOf(QStringLiteral("test.mdb")))
                  ->OpenRecordset(QStringLiteral("SELECT 編號 FROM 字根"))
                  ->Fields(0),
              QVariant(99LL));
}

} // namespace
