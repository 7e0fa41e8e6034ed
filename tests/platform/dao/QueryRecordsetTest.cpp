/*
 * Runs SQL through OpenRecordset against a small glyph database and checks the rows, order, names
 * and errors that come back. The fixture opens glyphDatabase before each test, and query forwards
 * SQL and positional parameters to it. walk reads one field from the current row onward until Eof.
 * The tests cover Jet's Like wildcards, First with GROUP BY and HAVING, bracketed names, a
 * RecordCount that counts rows read, literal binding of parameters, and the errors raised for bad
 * SQL or for table-only operations on a query.
 */
#include "DaoTestSupport.h"

namespace {

using daotest::DaoTest;
using daotest::raises;
using daotest::walk;
using dao::JetError;

// 檢字表 has a row with 編號 0 and a Null count for the filters to drop. The rows of 異體字表 for 編號 5 are
// out of 組號 order, so First depends on table order. 字根 mixes the Big5 and 簡化字 flags for the
// palette query.
const QString glyphDatabase = QStringLiteral(
    "CREATE TABLE 檢字表 (編號 INTEGER, 字形 TEXT, 部件序 TEXT, 部首筆畫排序 INTEGER, 組字字數 INTEGER,"
    " [組字字數(常用字)] INTEGER);"
    "INSERT INTO 檢字表 VALUES"
    " (1, '口', '口', 30, 900, 400), (2, '吅', '口口', 31, 5, 0), (3, '木', '木', 75, 700, 300),"
    " (4, '杏', '木口', 76, 9, 2), (5, '呆', '口木', 31, 20, 7), (0, '囗', '口', 29, 1, NULL),"
    " (6, '品', '口口口', 31, 8, 3);"
    "CREATE TABLE 異體字表 (組號 INTEGER, 形碼 INTEGER, 編號 INTEGER);"
    "INSERT INTO 異體字表 VALUES (2, 9, 5), (1, 3, 5), (3, 1, 7), (1, 1, 5), (2, 2, 5), (1, 2, 5), (4, 6, 9);"
    "CREATE TABLE 字根 (字形 TEXT, 編號 INTEGER, Big5 INTEGER, 簡化字 INTEGER, 筆畫 INTEGER, 首筆 INTEGER);"
    "INSERT INTO 字根 VALUES ('甲', 3, 1, 0, 5, 2), ('乙', 1, 0, 1, 5, 2), ('丙', 2, 0, 0, 5, 2),"
    " ('丁', 4, 1, 0, 5, 3), ('戊', 0, 0, 1, 5, 2), ('己', 5, 1, 1, 4, 2);");

class QueryRecordset : public DaoTest
{
protected:
    // Each test starts from a fresh database. Tests that need more rows or an index reassign
    // database.
    void SetUp() override { database = open(glyphDatabase); }

    std::shared_ptr<dao::Recordset> query(const QString &sql, const QVariantList &params = {})
    {
        return database->OpenRecordset(sql, params);
    }

    std::shared_ptr<dao::Database> database;
};

// Rows with 編號 > 0 and 口 in 部件序 are 口(30,900), 吅(31,5), 杏(76,9), 呆(31,20) and 品(31,8). Ordering by
// 部首筆畫排序, then 組字字數 descending, gives 口, 呆, 品, 吅, 杏. 囗 is dropped by 編號 > 0.
TEST_F(QueryRecordset, ComponentSearchLikeWithOrderByDescending)
{
    const auto found = query(QStringLiteral("SELECT * From 檢字表 Where 編號>0 and 部件序 Like '*口*'  "
                                            "ORDER BY 部首筆畫排序,組字字數 DESC "));
    EXPECT_EQ(walk(*found, QStringLiteral("字形")),
              (QVariantList{QStringLiteral("口"), QStringLiteral("呆"), QStringLiteral("品"), QStringLiteral("吅"),
                            QStringLiteral("杏")}));
}

// Rows with 編號 5 in table order are (2,9), (1,3), (1,1), (2,2), (1,2). That makes group 1's first
// 形碼 3 and group 2's 9. 組號 3 and 4 carry other 編號 and fail HAVING.
TEST_F(QueryRecordset, GroupsWithFirstAndHaving)
{
    const auto groups = query(QStringLiteral(
        "SELECT 組號,First(形碼),編號 From 異體字表 GROUP BY 組號,編號 HAVING 編號= 5 order by 組號"));
    EXPECT_EQ(groups->FieldCount(), 3);
    // First takes the group's first row in table order.
    EXPECT_EQ(groups->Fields(0), QVariant(1LL));
    EXPECT_EQ(groups->Fields(1), QVariant(3LL));
    groups->MoveNext();
    EXPECT_EQ(groups->Fields(0), QVariant(2LL));
    EXPECT_EQ(groups->Fields(1), QVariant(9LL));
    groups->MoveNext();
    EXPECT_TRUE(groups->Eof());

    // An aggregate over no rows still yields one row, and its First is Null.
    const auto noRows = query(QStringLiteral("SELECT First(形碼) From 異體字表 WHERE 編號 = 404"));
    EXPECT_TRUE(noRows->Fields(0).isNull());
}

// 甲, 乙 and 戊 pass. 丙 has neither flag, 丁 has 首筆 3 and 己 has 筆畫 4. Ordered by 編號 0, 1, 3, they give
// 戊, 乙, 甲.
TEST_F(QueryRecordset, ComponentPaletteQuery)
{
    const auto members = query(QStringLiteral(
        "select 字形 from 字根 where (Big5=1 or 簡化字=1) and 筆畫 = 5 and 首筆 = 2 order by 編號"));
    EXPECT_EQ(walk(*members, QStringLiteral("字形")),
              (QVariantList{QStringLiteral("戊"), QStringLiteral("乙"), QStringLiteral("甲")}));
}

TEST_F(QueryRecordset, WithoutOrderByRowsComeInTableOrderEvenOverAnIndex)
{
    database = open(glyphDatabase + QStringLiteral("CREATE INDEX \"字根.字形\" ON 字根 (字形);"));
    const auto members = query(QStringLiteral("select 字形 from 字根 "));
    EXPECT_EQ(walk(*members, QStringLiteral("字形")),
              (QVariantList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                            QStringLiteral("戊"), QStringLiteral("己")}));
}

// The brackets are not part of the field name. 囗 (Null) and 吅 (0) fail > 0, leaving 400, 300, 7,
// 3, 2 in descending order.
TEST_F(QueryRecordset, BracketedFieldNames)
{
    const auto counts = query(QStringLiteral(
        "SELECT 字形, [組字字數(常用字)] FROM 檢字表 WHERE ( [組字字數(常用字)] > 0 ) ORDER BY [組字字數(常用字)] DESC"));
    EXPECT_EQ(counts->FieldName(1), QStringLiteral("組字字數(常用字)"));
    EXPECT_EQ(walk(*counts, QStringLiteral("組字字數(常用字)")), (QVariantList{400LL, 300LL, 7LL, 3LL, 2LL}));
}

TEST_F(QueryRecordset, StartsOnItsFirstRowAndCountsTheRowsRead)
{
    // A query counts only the rows read so far: 1 on open, 6 once MoveLast has read them all.
    const auto rows = query(QStringLiteral("SELECT 編號 FROM 檢字表 WHERE 編號 > 0 ORDER BY 編號"));
    EXPECT_FALSE(rows->Eof());
    EXPECT_EQ(rows->Fields(0), QVariant(1LL));
    EXPECT_EQ(rows->RecordCount(), 1);
    rows->MoveNext();
    // The bookmark on 2 brings that row back after MoveFirst. After the walk reaches Eof, both
    // Fields and MoveNext raise NoCurrentRecord.
    const dao::Bookmark second = rows->bookmark();
    rows->MoveLast();
    EXPECT_EQ(rows->RecordCount(), 6);
    EXPECT_EQ(rows->Fields(0), QVariant(6LL));
    rows->MoveFirst();
    EXPECT_EQ(rows->Fields(0), QVariant(1LL));
    rows->setBookmark(second);
    EXPECT_EQ(walk(*rows, QStringLiteral("編號")), (QVariantList{2LL, 3LL, 4LL, 5LL, 6LL}));
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { rows->Fields(0); }));
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { rows->MoveNext(); }));
}

TEST_F(QueryRecordset, AnEmptyResultIsAtEofAtOnce)
{
    const auto none = query(QStringLiteral("SELECT * FROM 檢字表 WHERE 字形 = '水'"));
    EXPECT_TRUE(none->Eof());
    // NoMatch reports on Seek only, so it stays false on an empty query.
    EXPECT_FALSE(none->NoMatch());
    none->MoveLast();
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->Eof());
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { none->Fields(QStringLiteral("字形")); }));
}

TEST_F(QueryRecordset, HostileTextInParametersIsMatchedLiterally)
{
    const QString hostile[] = {QStringLiteral("'"), QStringLiteral("["), QStringLiteral("%"), QStringLiteral("*"),
                               QStringLiteral("x' OR '1'='1"), QStringLiteral("a'b[c]%_*")};
    // Each hostile text goes into the SQL with its quotes doubled and is then looked up as a bound
    // parameter. 編號 100 + i names the row, so % is 102 and [ is 101.
    QString inserts;
    for (int i = 0; i < int(std::size(hostile)); ++i)
        inserts += QStringLiteral("INSERT INTO 檢字表 (編號, 字形) VALUES (%1, '%2');")
                       .arg(100 + i)
                       .arg(QString(hostile[i]).replace(u'\'', QStringLiteral("''")));
    database = open(glyphDatabase + inserts);

    for (int i = 0; i < int(std::size(hostile)); ++i) {
        const auto equal = query(QStringLiteral("SELECT 編號 FROM 檢字表 WHERE 字形 = ?"), {hostile[i]});
        EXPECT_EQ(walk(*equal, QStringLiteral("編號")), QVariantList{100LL + i}) << hostile[i].toStdString();
    }
    // As a Like pattern a parameter keeps only Jet's meaning: % is a plain character.
    const auto percent = query(QStringLiteral("SELECT 編號 FROM 檢字表 WHERE 字形 Like ?"), {QStringLiteral("%")});
    EXPECT_EQ(walk(*percent, QStringLiteral("編號")), QVariantList{102LL});
    // In Jet's Like, [[] is a bracket class holding [, so only the row whose whole text is [
    // matches.
    const auto bracket = query(QStringLiteral("SELECT 編號 FROM 檢字表 WHERE 字形 Like ?"), {QStringLiteral("[[]")});
    EXPECT_EQ(walk(*bracket, QStringLiteral("編號")), QVariantList{101LL});
}

// Errors from the SQL engine come through with Number 1 and its own message. Errors the wrapper
// finds itself get Jet numbers: text after the first statement, fewer parameters than
// placeholders, or more.
TEST_F(QueryRecordset, ErrorsInTheSql)
{
    try {
        query(QStringLiteral("SELECT * FORM 檢字表"));
        FAIL() << "ran bad SQL";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), 1);
        EXPECT_TRUE(error.Description().contains(QStringLiteral("syntax error"))) << error.what();
    }
    EXPECT_TRUE(raises(1, [&] { query(QStringLiteral("SELECT 倉頡 FROM 檢字表")); }));
    EXPECT_TRUE(raises(1, [&] { query(QStringLiteral("SELECT * FROM 部件外字")); }));
    EXPECT_TRUE(raises(JetError::CharactersAfterStatement,
                       [&] { query(QStringLiteral("SELECT 1 FROM 檢字表; DROP TABLE 檢字表")); }));
    // A trailing semicolon and blanks are accepted; only further text after it is refused.
    EXPECT_FALSE(query(QStringLiteral("  select 1 ; "))->Eof());
    EXPECT_TRUE(raises(JetError::TooFewParameters, [&] { query(QStringLiteral("SELECT ? + ?"), {1}); }));
    EXPECT_TRUE(raises(JetError::InvalidArgument, [&] { query(QStringLiteral("SELECT ?"), {1, 2}); }));
}

// Index, setIndex and Seek belong to table recordsets, and a query raises NotSupported for each.
TEST_F(QueryRecordset, TableOperationsAreNotSupported)
{
    const auto rows = query(QStringLiteral("SELECT * FROM 檢字表"));
    EXPECT_TRUE(raises(JetError::NotSupported, [&] { rows->Index(); }));
    EXPECT_TRUE(raises(JetError::NotSupported, [&] { rows->setIndex(QStringLiteral("字形")); }));
    EXPECT_TRUE(raises(JetError::NotSupported, [&] { rows->Seek(QStringLiteral("="), QStringLiteral("口")); }));
}

} // namespace
