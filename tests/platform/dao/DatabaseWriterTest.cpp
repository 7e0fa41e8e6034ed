/*
 * Tests DatabaseWriter. Finish puts the built file in place, replacing an older one. Rows go in as
 * bound parameters, and an empty QString is stored as text. A writer destroyed after a failure or
 * without Finish leaves the folder empty, and a folder that does not exist makes the constructor
 * raise InvalidPath. Each test checks the result by opening the file with the fixture's engine or
 * by listing the folder.
 */
#include "DaoTestSupport.h"

#include "DatabaseWriter.h"

namespace {

using daotest::DaoTest;
using daotest::raises;
using dao::JetError;

class DatabaseWriter : public DaoTest
{
};

TEST_F(DatabaseWriter, FinishPutsTheFileInPlaceReplacingAnOlderOne)
{
    build(QStringLiteral("CREATE TABLE 符號 (編號 INTEGER); INSERT INTO 符號 VALUES (1);"));
    // The second build must replace the first, so the folder holds only test.mdb and the rows read
    // back are 2 and 3, not 1.
    build(QStringLiteral("CREATE TABLE 符號 (編號 INTEGER); INSERT INTO 符號 VALUES (2), (3);"));

    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("test.mdb")});
    const auto recordset = engine.OpenDatabase(pathOf(QStringLiteral("test.mdb")))->OpenRecordset(QStringLiteral("符號"));
    // INTEGER values come back as qlonglong, hence 2LL and 3LL.
    EXPECT_EQ(daotest::walk(*recordset, QStringLiteral("編號")), (QVariantList{2LL, 3LL}));
}

TEST_F(DatabaseWriter, RowsGoInThroughBoundParametersOfOneStatement)
{
    const auto path = pathOf(QStringLiteral("test.mdb"));
    {
        dao::DatabaseWriter writer(path);
        writer.Execute(QStringLiteral("CREATE TABLE 字體 (編號 INTEGER, 名稱 TEXT, 比例 REAL, 圖 BLOB)"));
        const QString insert = QStringLiteral("INSERT INTO 字體 VALUES (?, ?, ?, ?)");
        writer.Execute(insert, {0, QStringLiteral("標楷體"), 1.5, QByteArray("\x00\x01", 2)});
        // A quote, brackets and a percent sign would break the statement if spliced into its text;
        // as parameters they are stored unchanged.
        writer.Execute(insert, {1, QStringLiteral("it's [x] 100%"), QVariant(), QVariant()});
        writer.Execute(insert, {2, QString(), QVariant(), QVariant()});
        // One value for four placeholders.
        EXPECT_TRUE(raises(JetError::TooFewParameters, [&] { writer.Execute(insert, {3}); }));
        writer.Finish();
        // After Finish the writer is closed, so any further Execute raises ObjectClosed.
        EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { writer.Execute(insert, {3, {}, {}, {}}); }));
    }
    const auto recordset = engine.OpenDatabase(path)->OpenRecordset(QStringLiteral("字體"));
    EXPECT_EQ(recordset->Fields(QStringLiteral("名稱")), QVariant(QStringLiteral("標楷體")));
    EXPECT_EQ(recordset->Fields(QStringLiteral("比例")), QVariant(1.5));
    EXPECT_EQ(recordset->Fields(QStringLiteral("圖")), QVariant(QByteArray("\x00\x01", 2)));
    recordset->MoveNext();
    EXPECT_EQ(recordset->Fields(QStringLiteral("名稱")), QVariant(QStringLiteral("it's [x] 100%")));
    EXPECT_TRUE(recordset->Fields(QStringLiteral("比例")).isNull());
    recordset->MoveNext();
    // An empty QString is text, not Null.
    EXPECT_FALSE(recordset->Fields(QStringLiteral("名稱")).isNull());
    EXPECT_EQ(recordset->Fields(QStringLiteral("名稱")).toString(), QString());
}

TEST_F(DatabaseWriter, AFailedBuildLeavesNothing)
{
    const auto path = pathOf(QStringLiteral("glyphkeep.mdb"));
    {
        dao::DatabaseWriter writer(path);
        writer.Execute(QStringLiteral("CREATE TABLE 符號 (編號 INTEGER)"));
        // The misspelled VALUE keyword makes the statement fail with 1.
        EXPECT_TRUE(raises(1, [&] { writer.Execute(QStringLiteral("INSERT INTO 符號 VALUE (1)")); }));
    }
    {
        // A second writer dropped without Finish must leave nothing either, so both ways end with
        // an empty folder.
        dao::DatabaseWriter writer(path);
        writer.Execute(QStringLiteral("CREATE TABLE 符號 (編號 INTEGER)"));
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DatabaseWriter, AFolderThatDoesNotExistRaisesInvalidPath)
{
    // The constructor itself raises, before any statement runs.
    EXPECT_TRUE(raises(JetError::InvalidPath, [&] { dao::DatabaseWriter writer(pathOf(QStringLiteral("no/such/x.mdb"))); }));
    EXPECT_TRUE(folderEntries().isEmpty());
}

} // namespace
