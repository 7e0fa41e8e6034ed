/*
 * Exercises table recordsets: recordsets opened on a table name, walked in rowid order or through
 * one of the table's indexes, and positioned by Seek and bookmarks. The fixture opens glyphTable
 * and a recordset on 檢字表 before each test. glyphRows gives every field of each row, so a test can
 * check values wherever it lands. Parameterized suites repeat the walks over each index order,
 * many Seek keys and several patterns of field reads, because how fields are read changes how rows
 * are read. Other tests cover several recordsets on one table, reopening after a recordset was
 * closed or dropped, and the errors for bad indexes, fields and bookmarks.
 */
#include "DaoTestSupport.h"

#include <map>
#include <optional>

namespace {

using daotest::DaoTest;
using daotest::raises;
using daotest::walk;
using dao::JetError;

// Rows in insertion (rowid) order, 編號 naming each row:
//   編號 字形  連接符號 部件序
//   10   木    0       木
//   20   口    0       口
//   30   Null  1       口木
//   40   林    1       木木
//   50   口    2       口口      (second 口: after 20 in rowid order)
//   60   ""    Null    Null
//   70   a     1       口木      (same formula as 30)
//   80   Null  Null    ""
//   5    A     0       A
const QString glyphTable = QStringLiteral(
    "CREATE TABLE 檢字表 (編號 INTEGER NOT NULL, 字形 TEXT, 連接符號 INTEGER, 部件序 TEXT, BIG5 TEXT, 筆畫 REAL);"
    "CREATE UNIQUE INDEX \"檢字表.編號\" ON 檢字表 (編號);"
    "CREATE INDEX \"檢字表.字形\" ON 檢字表 (字形);"
    "CREATE INDEX \"檢字表.構字式\" ON 檢字表 (連接符號, 部件序);"
    "CREATE TABLE 其他 (字形 TEXT);"
    "CREATE INDEX \"檢字表.其他\" ON 其他 (字形);"
    "INSERT INTO 檢字表 (編號, 字形, 連接符號, 部件序, BIG5, 筆畫) VALUES"
    " (10, '木', 0, '木', 'A4EC', 4), (20, '口', 0, '口', 'A466', 3), (30, NULL, 1, '口木', NULL, NULL),"
    " (40, '林', 1, '木木', 'AA4C', 8), (50, '口', 2, '口口', NULL, NULL), (60, '', NULL, NULL, NULL, NULL),"
    " (70, 'a', 1, '口木', NULL, NULL), (80, NULL, NULL, '', NULL, NULL), (5, 'A', 0, 'A', NULL, 2.5);"
    "CREATE TABLE 空表 (編號 INTEGER);"
    "CREATE TABLE 字數 (\"組字字數(常用字)\" INTEGER, \"說 \"\"明\"\"\" TEXT);"
    "INSERT INTO 字數 VALUES (3, '甲'), (4, '乙'), (5, '丙');");

// Lets 編號, as field and as index name, be written as a bare identifier in the tests.
const QString 編號 = QStringLiteral("編號");

// Builds a text QVariant from a UTF-16 literal, so expected values compare as strings.
QVariant text(const char16_t *value)
{
    return QString::fromUtf16(value);
}

// Every field of the rows of 檢字表, by 編號.
const std::map<qlonglong, QVariantList> glyphRows = {
    {10, {10LL, text(u"木"), 0LL, text(u"木"), text(u"A4EC"), 4.0}},
    {20, {20LL, text(u"口"), 0LL, text(u"口"), text(u"A466"), 3.0}},
    {30, {30LL, QVariant(), 1LL, text(u"口木"), QVariant(), QVariant()}},
    {40, {40LL, text(u"林"), 1LL, text(u"木木"), text(u"AA4C"), 8.0}},
    {50, {50LL, text(u"口"), 2LL, text(u"口口"), QVariant(), QVariant()}},
    {60, {60LL, text(u""), QVariant(), QVariant(), QVariant(), QVariant()}},
    {70, {70LL, text(u"a"), 1LL, text(u"口木"), QVariant(), QVariant()}},
    {80, {80LL, QVariant(), QVariant(), text(u""), QVariant(), QVariant()}},
    {5, {5LL, text(u"A"), 0LL, text(u"A"), QVariant(), 2.5}},
};

// Builds a list of 64-bit integers, the type INTEGER fields come back as, so the list compares
// equal with walk results.
QVariantList numbers(std::initializer_list<qlonglong> values)
{
    QVariantList list;
    for (qlonglong v : values)
        list.append(v);
    return list;
}

// Seeks with one key or with the first two; no index here has more keys, and any further keys are
// not passed on.
void seek(dao::Recordset &recordset, const QVariantList &keys)
{
    if (keys.size() == 1)
        recordset.Seek(QStringLiteral("="), keys[0]);
    else
        recordset.Seek(QStringLiteral("="), keys[0], keys[1]);
}

// An index name, empty for none, paired with the 編號 order a full walk gives.
struct IndexOrder {
    const char16_t *index;
    QVariantList order; // 編號 from MoveFirst to the end
};

// An empty index name stands for rowid order. The read-pattern walks pass it to setIndex and
// expect insertion order.
const IndexOrder insertionOrder{u"", numbers({10, 20, 30, 40, 50, 60, 70, 80, 5})};
// 字形 order runs Nulls 30 and 80 first, then the empty 60, then A (5) and a (70), then 口 (20, 50),
// 木 10 and 林 40. In 構字式 order, 60 comes before 80 because its Null 部件序 sorts before the empty one.
const IndexOrder indexOrders[] = {{u"字形", numbers({30, 80, 60, 5, 70, 20, 50, 10, 40})},
                                  {u"構字式", numbers({60, 80, 5, 20, 10, 30, 70, 40, 50})},
                                  {u"編號", numbers({5, 10, 20, 30, 40, 50, 60, 70, 80})}};
// Insertion order first, then each index in turn.
const IndexOrder everyOrder[] = {insertionOrder, indexOrders[0], indexOrders[1], indexOrders[2]};

class TableRecordset : public DaoTest
{
protected:
    void SetUp() override
    {
        database = open(glyphTable);
        glyphs = database->OpenRecordset(QStringLiteral("檢字表"));
    }

    std::shared_ptr<dao::Database> database;
    std::shared_ptr<dao::Recordset> glyphs;
};

TEST_F(TableRecordset, WithoutAnIndexRowsComeInInsertionOrderFromTheFirst)
{
    // With no index, Index() is empty. MoveLast lands on 5, which was inserted last though it is
    // the smallest number.
    EXPECT_EQ(glyphs->Index(), QString());
    EXPECT_EQ(walk(*glyphs, 編號), insertionOrder.order);
    glyphs->MoveFirst();
    EXPECT_EQ(glyphs->Fields(編號), QVariant(10LL));
    glyphs->MoveLast();
    EXPECT_EQ(glyphs->Fields(編號), QVariant(5LL));
    EXPECT_EQ(glyphs->RecordCount(), 9);
}

class TableIndexOrder : public TableRecordset, public ::testing::WithParamInterface<IndexOrder>
{
};

// Null keys first, then by key (text by code point, case apart), equal keys in insertion order.
TEST_P(TableIndexOrder, MoveFirstWalksTheWholeTableInIndexOrder)
{
    // Going past MoveLast by one MoveNext must reach Eof.
    glyphs->setIndex(QString::fromUtf16(GetParam().index));
    glyphs->MoveFirst();
    EXPECT_EQ(walk(*glyphs, 編號), GetParam().order);
    glyphs->MoveLast();
    EXPECT_EQ(glyphs->Fields(編號), GetParam().order.back());
    glyphs->MoveNext();
    EXPECT_TRUE(glyphs->Eof());
}

INSTANTIATE_TEST_SUITE_P(Indexes, TableIndexOrder, ::testing::ValuesIn(indexOrders));

struct SeekCase {
    const char *name;
    const char16_t *index;
    QVariantList keys;
    // Each name labels one generated test.
    std::optional<qlonglong> found; // 編號 of the row found; none for NoMatch
};

class TableSeek : public TableRecordset, public ::testing::WithParamInterface<SeekCase>
{
};

TEST_P(TableSeek, SeekEqualFindsTheFirstMatchingRowInIndexOrder)
{
    const SeekCase &c = GetParam();
    glyphs->setIndex(QString::fromUtf16(c.index));
    seek(*glyphs, c.keys);
    // A failed seek also leaves Eof set and no current record.
    EXPECT_EQ(glyphs->NoMatch(), !c.found.has_value());
    if (c.found) {
        EXPECT_EQ(glyphs->Fields(編號), QVariant(*c.found));
    } else {
        EXPECT_TRUE(glyphs->Eof());
        EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { glyphs->Fields(編號); }));
    }
}

// FirstOfDuplicates finds 20, which comes before 50 in rowid order. The null QString counts as
// empty text and finds 60, not the Null rows. NullKeyMissesNullField would be row 80 if Null
// matched Null. FirstKeyOfTwo seeks on the leading key only. Text keys "1" and "5" find integer
// keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, TableSeek,
    ::testing::Values(
        SeekCase{"Glyph", u"字形", {QStringLiteral("木")}, 10},
        SeekCase{"FirstOfDuplicates", u"字形", {QStringLiteral("口")}, 20},
        SeekCase{"LowerCaseIsNotUpperCase", u"字形", {QStringLiteral("a")}, 70},
        SeekCase{"UpperCaseIsNotLowerCase", u"字形", {QStringLiteral("A")}, 5},
        SeekCase{"EmptyTextFindsEmptyTextNotNull", u"字形", {QString()}, 60},
        SeekCase{"NullMatchesNothing", u"字形", {QVariant()}, std::nullopt},
        SeekCase{"Missing", u"字形", {QStringLiteral("水")}, std::nullopt},
        SeekCase{"TwoKeys", u"構字式", {1, QStringLiteral("口木")}, 30},
        SeekCase{"TwoKeysOtherKind", u"構字式", {2, QStringLiteral("口口")}, 50},
        SeekCase{"TwoKeysWrongKind", u"構字式", {0, QStringLiteral("口木")}, std::nullopt},
        SeekCase{"NullKeyMissesNullField", u"構字式", {QVariant(), QString()}, std::nullopt},
        SeekCase{"TwoKeysNullSecond", u"構字式", {0, QVariant()}, std::nullopt},
        SeekCase{"FirstKeyOfTwo", u"構字式", {1}, 30},
        SeekCase{"KindGivenAsText", u"構字式", {QStringLiteral("1"), QStringLiteral("木木")}, 40},
        SeekCase{"Number", u"編號", {50}, 50},
        SeekCase{"NumberGivenAsText", u"編號", {QStringLiteral("5")}, 5}),
    [](const ::testing::TestParamInfo<SeekCase> &info) { return std::string(info.param.name); });

TEST_F(TableRecordset, AfterASeekMoveNextWalksOnThroughTheWholeTableInIndexOrder)
{
    glyphs->setIndex(QStringLiteral("字形"));
    // From a (70), MoveNext goes on in 字形 order: 20, 50, 10, 40.
    glyphs->Seek(QStringLiteral("="), QStringLiteral("a"));
    EXPECT_EQ(walk(*glyphs, 編號), numbers({70, 20, 50, 10, 40}));

    glyphs->setIndex(QStringLiteral("構字式"));
    glyphs->Seek(QStringLiteral("="), 1, QStringLiteral("口木"));
    // From (1, 口木) the walk runs through 30, 70, 40, 50 to the end, after which MoveNext has no
    // current row.
    EXPECT_EQ(walk(*glyphs, 編號), numbers({30, 70, 40, 50}));
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { glyphs->MoveNext(); }));

    // A one-key seek on a two-key index finds the first row whose leading key is 0, here 5.
    glyphs->Seek(QStringLiteral("="), 0);
    EXPECT_EQ(walk(*glyphs, 編號), numbers({5, 20, 10, 30, 70, 40, 50}));
}

TEST_F(TableRecordset, NoMatchLastsUntilTheNextSeek)
{
    glyphs->setIndex(QStringLiteral("字形"));
    glyphs->Seek(QStringLiteral("="), QStringLiteral("水"));
    EXPECT_TRUE(glyphs->NoMatch());
    // After a failed seek there is no current row, even for bookmark, until a later seek succeeds.
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { glyphs->MoveNext(); }));
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { glyphs->bookmark(); }));
    glyphs->Seek(QStringLiteral("="), QStringLiteral("林"));
    EXPECT_FALSE(glyphs->NoMatch());
    EXPECT_EQ(glyphs->Fields(編號), QVariant(40LL));
}

TEST_F(TableRecordset, BookmarkReturnsToTheRowAndMoveNextFollowsTheCurrentIndex)
{
    glyphs->setIndex(QStringLiteral("構字式"));
    glyphs->Seek(QStringLiteral("="), 1, QStringLiteral("口木"));
    const dao::Bookmark onFormula = glyphs->bookmark();

    glyphs->setIndex(QStringLiteral("字形"));
    glyphs->Seek(QStringLiteral("="), QStringLiteral("林"));
    // A bookmark taken under 構字式 lands on row 30 while 字形 is the index, and MoveNext then follows
    // 字形.
    glyphs->setBookmark(onFormula);
    EXPECT_EQ(glyphs->Fields(編號), QVariant(30LL));
    // Row 30 has a Null 字形: the walk goes on among the Null keys, then the rest.
    EXPECT_EQ(walk(*glyphs, 編號), numbers({30, 80, 60, 5, 70, 20, 50, 10, 40}));

    glyphs->Seek(QStringLiteral("="), QStringLiteral("口"));
    glyphs->MoveNext();
    // The second 口 is 50. Its bookmark brings it back after MoveFirst, and the walk goes on to 10
    // and 40.
    const dao::Bookmark onSecond口 = glyphs->bookmark();
    glyphs->MoveFirst();
    glyphs->setBookmark(onSecond口);
    EXPECT_EQ(walk(*glyphs, 編號), numbers({50, 10, 40}));
}

TEST_F(TableRecordset, ABookmarkOfAnotherRecordsetIsRefused)
{
    const auto other = database->OpenRecordset(QStringLiteral("檢字表"));
    // Bookmarks work only on the recordset that made them, and a default Bookmark is refused too.
    EXPECT_TRUE(raises(JetError::InvalidBookmark, [&] { glyphs->setBookmark(other->bookmark()); }));
    EXPECT_TRUE(raises(JetError::InvalidBookmark, [&] { glyphs->setBookmark(dao::Bookmark{}); }));
}

TEST_F(TableRecordset, ChangingTheIndexKeepsTheRowAndMoveNextFollowsTheNewIndex)
{
    glyphs->setIndex(QStringLiteral("字形"));
    glyphs->Seek(QStringLiteral("="), QStringLiteral("口"));
    glyphs->setIndex(QStringLiteral("構字式"));
    EXPECT_EQ(glyphs->Index(), QStringLiteral("構字式"));
    EXPECT_EQ(glyphs->Fields(編號), QVariant(20LL));
    // Under 構字式, 20 is (0, 口). The walk goes on to 10 (0, 木), then kind 1 and kind 2.
    EXPECT_EQ(walk(*glyphs, 編號), numbers({20, 10, 30, 70, 40, 50}));
}

// The first row is read when first asked for, as if it had been at the open.
TEST_F(TableRecordset, AnOpenedRecordsetStandsOnTheTablesFirstRowWhateverComesFirst)
{
    glyphs->setIndex(QStringLiteral("字形"));
    // Setting an index before any move keeps row 10 current. In 字形 order only 40 follows 木.
    EXPECT_EQ(walk(*glyphs, 編號), numbers({10, 40})) << "the first row of the table's own order, then 字形 order";

    const auto moved = database->OpenRecordset(QStringLiteral("檢字表"));
    moved->MoveNext();
    EXPECT_EQ(moved->Fields(編號), QVariant(20LL));

    const auto refused = database->OpenRecordset(QStringLiteral("檢字表"));
    refused->setIndex(QStringLiteral("字形"));
    // The refused Seek leaves the recordset on its first row.
    EXPECT_TRUE(raises(JetError::NotSupported, [&] { refused->Seek(QStringLiteral(">="), QStringLiteral("口")); }));
    EXPECT_EQ(refused->Fields(編號), QVariant(10LL));

    const auto marked = database->OpenRecordset(QStringLiteral("檢字表"));
    // A bookmark taken before any move marks row 10.
    const dao::Bookmark first = marked->bookmark();
    marked->MoveLast();
    marked->setBookmark(first);
    EXPECT_EQ(marked->Fields(編號), QVariant(10LL));
}

TEST_F(TableRecordset, IndexAndSeekErrors)
{
    // Seek needs an index first. Once one is set, only = is supported, and more keys than the
    // index has raise InvalidArgument.
    EXPECT_TRUE(raises(JetError::NoCurrentIndex, [&] { glyphs->Seek(QStringLiteral("="), QStringLiteral("口")); }));
    try {
        glyphs->setIndex(QStringLiteral("倉頡"));
        FAIL() << "set a missing index";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), int(JetError::NotAnIndex));
        EXPECT_TRUE(error.Description().startsWith(QStringLiteral("'倉頡' is not an index in this table. [in '")));
    }
    // "檢字表.其他" indexes another table.
    EXPECT_TRUE(raises(JetError::NotAnIndex, [&] { glyphs->setIndex(QStringLiteral("其他")); }));

    glyphs->setIndex(QStringLiteral("字形"));
    EXPECT_TRUE(raises(JetError::NotSupported, [&] { glyphs->Seek(QStringLiteral(">="), QStringLiteral("口")); }));
    EXPECT_TRUE(raises(JetError::InvalidArgument, [&] { glyphs->Seek(QStringLiteral("="), 1, QStringLiteral("口")); }));
}

// An index is found by its name with the case of A-Z ignored, among the
// table's own indexes only, with its keys in their order; one with a key that
// is no column is none.
TEST(TableIndexes, AnIndexIsOneOfTheTablesByItsNameInAnyAsciiCase)
{
    struct Case {
        const char16_t *index;
        int keyCount; // 0: no such index
    };
    const Case cases[] = {
        {u"ByCode", 1},
        {u"bycode", 1},
        {u"BYCODE", 1},
        {u"Pair", 2},
        {u"Lowered", 0},   // an expression key
        {u"Elsewhere", 0}, // "Glyphs.Elsewhere" indexes another table
        {u"Missing", 0},
    };
    // A local fixture lets a plain TEST use DaoTest's open. TestBody is defined only because gtest
    // declares it pure virtual.
    struct Fixture : DaoTest {
        void TestBody() override {}
        using DaoTest::open;
    } fixture;
    const auto database = fixture.open(QStringLiteral(
        "CREATE TABLE Glyphs (Code TEXT, Kind INTEGER, Body TEXT);"
        "CREATE UNIQUE INDEX \"Glyphs.ByCode\" ON Glyphs (Code);"
        "CREATE INDEX \"Glyphs.Pair\" ON Glyphs (Kind, Body);"
        "CREATE INDEX \"Glyphs.Lowered\" ON Glyphs (lower(Body));"
        "CREATE TABLE Other (Code TEXT);"
        "CREATE INDEX \"Glyphs.Elsewhere\" ON Other (Code);"
        "INSERT INTO Glyphs VALUES ('a', 1, 'x'), ('b', 1, 'y');"));
    const auto glyphs = database->OpenRecordset(QStringLiteral("Glyphs"));
    for (const Case &c : cases) {
        const QString index = QString::fromUtf16(c.index);
        SCOPED_TRACE(index.toStdString());
        if (c.keyCount == 0) {
            EXPECT_TRUE(raises(JetError::NotAnIndex, [&] { glyphs->setIndex(index); }));
            continue;
        }
        glyphs->setIndex(index);
        if (c.keyCount == 1) {
            glyphs->Seek(QStringLiteral("="), QStringLiteral("b"));
            // A second key on a one-key index must be refused.
            EXPECT_TRUE(raises(JetError::InvalidArgument, [&] { glyphs->Seek(QStringLiteral("="), QStringLiteral("b"), 1); }))
                << "more keys than the index has";
        } else {
            // Both rows have Kind 1, so the second key y is what picks row b.
            glyphs->Seek(QStringLiteral("="), 1, QStringLiteral("y")); // Kind, then Body
        }
        ASSERT_FALSE(glyphs->NoMatch());
        EXPECT_EQ(glyphs->Fields(QStringLiteral("Code")), QVariant(QStringLiteral("b")));
    }
}

TEST_F(TableRecordset, FieldsByNameIgnoringAsciiCaseAndByOrdinal)
{
    // There are six fields, ordinals 0 to 5, so 6 and -1 are out of range. big5 finds BIG5 with
    // ASCII case folded, and REAL 筆畫 reads as a double.
    EXPECT_EQ(glyphs->FieldCount(), 6);
    EXPECT_EQ(glyphs->FieldName(1), QStringLiteral("字形"));
    EXPECT_EQ(glyphs->Fields(QStringLiteral("big5")), QVariant(QStringLiteral("A4EC")));
    EXPECT_EQ(glyphs->Fields(QStringLiteral("Big5")), glyphs->Fields(4));
    EXPECT_EQ(glyphs->Fields(QStringLiteral("筆畫")), QVariant(4.0));
    EXPECT_TRUE(raises(JetError::ItemNotFound, [&] { glyphs->Fields(QStringLiteral("倉頡")); }));
    EXPECT_TRUE(raises(JetError::ItemNotFound, [&] { glyphs->Fields(6); }));
    EXPECT_TRUE(raises(JetError::ItemNotFound, [&] { glyphs->FieldName(-1); }));
}

// A table's fields are its columns as "*" reads them, generated ones among
// them, each readable on a row found by a seek, by a walk and by itself.
TEST(TableFields, AreTheColumnsThatAStarReadsGeneratedOnesAmongThem)
{
    struct Fixture : DaoTest {
        void TestBody() override {}
        using DaoTest::open;
    } fixture;
    const auto database = fixture.open(QStringLiteral(
        "CREATE TABLE Strokes (Code TEXT, Count INTEGER, Twice INTEGER GENERATED ALWAYS AS (Count * 2),"
        " Stored TEXT GENERATED ALWAYS AS (Code || Count) STORED, Note TEXT);"
        "CREATE INDEX \"Strokes.Code\" ON Strokes (Code);"
        "INSERT INTO Strokes (Code, Count, Note) VALUES ('a', 3, 'x'), ('b', 5, 'y');"));
    const auto strokes = database->OpenRecordset(QStringLiteral("Strokes"));
    // Twice is a virtual generated column and Stored a stored one. Both count as fields, five in
    // all.
    ASSERT_EQ(strokes->FieldCount(), 5);
    const QStringList names{QStringLiteral("Code"), QStringLiteral("Count"), QStringLiteral("Twice"),
                            QStringLiteral("Stored"), QStringLiteral("Note")};
    for (int ordinal = 0; ordinal < names.size(); ++ordinal)
        EXPECT_EQ(strokes->FieldName(ordinal), names[ordinal]);
    // For row b, Count 5 gives Twice 10, and Code || Count gives "b5".
    const QVariantList second{QStringLiteral("b"), 5LL, 10LL, QStringLiteral("b5"), QStringLiteral("y")};
    strokes->setIndex(QStringLiteral("Code"));
    strokes->Seek(QStringLiteral("="), QStringLiteral("b"));
    ASSERT_FALSE(strokes->NoMatch());
    for (int ordinal = 0; ordinal < names.size(); ++ordinal)
        EXPECT_EQ(strokes->Fields(names[ordinal]), second[ordinal]) << names[ordinal].toStdString();
    // Row b is reached again by a walk, MoveFirst then MoveNext in rowid order, rather than by a
    // seek.
    strokes->MoveFirst();
    strokes->MoveNext();
    EXPECT_EQ(strokes->Fields(QStringLiteral("Twice")), QVariant(10LL));
    EXPECT_EQ(strokes->Fields(4), QVariant(QStringLiteral("y")));
}

TEST_F(TableRecordset, NullAndEmptyValuesStayApart)
{
    // Row 30 has a Null 字形 and row 60 an empty one. Row 60's 部件序 is Null, not empty.
    glyphs->setIndex(編號);
    glyphs->Seek(QStringLiteral("="), 30);
    EXPECT_TRUE(glyphs->Fields(QStringLiteral("字形")).isNull());
    glyphs->Seek(QStringLiteral("="), 60);
    const QVariant empty = glyphs->Fields(QStringLiteral("字形"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_TRUE(glyphs->Fields(QStringLiteral("部件序")).isNull());
}

// How a caller reads fields changes how the recordset reads rows (one field
// by itself, every field, a field by rowid); the rows and values must not.
struct ReadPattern {
    const char *name;
    // Lists of ordinals cycle: the n-th row visited uses entry n modulo the list's size. An empty
    // list reads nothing of that row.
    std::vector<std::vector<int>> fields; // the field ordinals read of the n-th row visited, in turn
};

class TableReadPattern : public TableRecordset, public ::testing::WithParamInterface<ReadPattern>
{
protected:
    // Reads the pattern's next fields of the current row, which should be the
    // row with that 編號.
    void expectRow(const QVariant &number)
    {
        const std::vector<std::vector<int>> &pattern = GetParam().fields;
        // ASSERT here returns from expectRow only, so the test goes on to the next row.
        ASSERT_FALSE(glyphs->Eof()) << "expected row " << number.toLongLong();
        // visited is never reset, so the pattern carries on from one walk or lookup to the next
        // instead of restarting.
        for (int field : pattern[visited++ % pattern.size()]) {
            EXPECT_EQ(glyphs->Fields(field), glyphRows.at(number.toLongLong())[field])
                << "row " << number.toLongLong() << ", field " << field;
        }
    }

    size_t visited = 0;
};

TEST_P(TableReadPattern, WalksReadEveryRowInOrderWithItsValues)
{
    // Every order, walked from MoveFirst to Eof under one read pattern, ends at Eof.
    for (const IndexOrder &order : everyOrder) {
        glyphs->setIndex(QString::fromUtf16(order.index));
        glyphs->MoveFirst();
        for (const QVariant &number : order.order) {
            expectRow(number);
            glyphs->MoveNext();
        }
        EXPECT_TRUE(glyphs->Eof());
    }
}

TEST_P(TableReadPattern, SeeksBookmarksAndChangesOfIndexReadTheRightRows)
{
    struct Lookup {
        const char16_t *index;
        QVariantList keys;
        qlonglong found;
    };
    const Lookup lookups[] = {{u"字形", {text(u"口")}, 20}, {u"構字式", {1, text(u"口木")}, 30}, {u"編號", {60}, 60}};
    for (const Lookup &lookup : lookups) {
        for (const IndexOrder &next : everyOrder) {
            glyphs->setIndex(QString::fromUtf16(lookup.index));
            seek(*glyphs, lookup.keys);
            expectRow(lookup.found);
            const dao::Bookmark found = glyphs->bookmark();
            glyphs->MoveLast();
            glyphs->setBookmark(found);
            expectRow(lookup.found);
            glyphs->setIndex(QString::fromUtf16(next.index));
            glyphs->MoveNext();
            // None of 20, 30 and 60 is last in any order, so indexOf + 1 stays in range.
            expectRow(next.order[next.order.indexOf(QVariant(lookup.found)) + 1]);
        }
    }
}

// NoneThenOne skips every other row unread, and OneFieldThenEvery switches between one field and
// all of them, so a row read partly is later read whole.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TableReadPattern,
    ::testing::Values(ReadPattern{"OneField", {{0}}}, ReadPattern{"SameFieldTwice", {{3, 3}}},
                      ReadPattern{"AnotherFieldEachRow", {{1}, {3}, {5}, {0}}},
                      ReadPattern{"EveryField", {{0, 1, 2, 3, 4, 5}}}, ReadPattern{"TwoFields", {{5, 0}}},
                      ReadPattern{"OneFieldThenEvery", {{2}, {5, 4, 3, 2, 1, 0}, {2}, {1}}},
                      ReadPattern{"NoneThenOne", {{}, {4}}}),
    [](const ::testing::TestParamInfo<ReadPattern> &info) { return std::string(info.param.name); });

// Names with brackets, blanks and quotes, in every statement that reads fields.
TEST_F(TableRecordset, FieldsWithNamesThatNeedQuotesReadAloneAndTogether)
{
    // 字數's field names hold parentheses, a blank and doubled quotes. The second reads as 說 "明".
    const auto counts = database->OpenRecordset(QStringLiteral("字數"));
    EXPECT_EQ(counts->Fields(1), text(u"甲"));
    counts->MoveNext();
    EXPECT_EQ(counts->Fields(1), text(u"乙"));
    EXPECT_EQ(counts->Fields(QStringLiteral("組字字數(常用字)")), QVariant(4LL));
    counts->MoveNext();
    EXPECT_EQ(counts->Fields(0), QVariant(5LL));
    counts->MoveFirst();
    // Back on the first row after MoveFirst, the quoted name reads 甲.
    EXPECT_EQ(counts->Fields(QStringLiteral("說 \"明\"")), text(u"甲"));
    counts->MoveNext();
    EXPECT_EQ(counts->Fields(0), QVariant(4LL));
}

// Recordsets on the same table and index share the database's prepared
// statements only when one is done with them: open at once, each keeps its
// own place; opened again, each starts afresh.
TEST_F(TableRecordset, RecordsetsOnTheSameTableAndIndexKeepTheirOwnPlaces)
{
    const auto first = database->OpenRecordset(QStringLiteral("檢字表"));
    const auto second = database->OpenRecordset(QStringLiteral("檢字表"));
    for (const auto &recordset : {first, second})
        recordset->setIndex(QStringLiteral("字形"));
    // Both recordsets use 字形, and the seeks to 口 and 林 must not disturb each other. first's
    // MoveNext reaches the second 口, 50.
    first->Seek(QStringLiteral("="), text(u"口"));
    second->Seek(QStringLiteral("="), text(u"林"));
    first->MoveNext();
    EXPECT_EQ(first->Fields(編號), QVariant(50LL));
    EXPECT_EQ(second->Fields(編號), QVariant(40LL));
    second->Close();

    // Each round opens a fresh recordset after second was closed. It must start on row 10 with
    // nothing of second's seek left over.
    for (int round = 0; round < 3; ++round) {
        const auto again = database->OpenRecordset(QStringLiteral("檢字表"));
        EXPECT_EQ(again->Fields(編號), QVariant(10LL)) << round; // on its first row
        again->setIndex(QStringLiteral("字形"));
        again->Seek(QStringLiteral("="), text(u"林"));
        EXPECT_EQ(walk(*again, 編號), QVariantList{40LL}) << round; // 林, the last in 字形 order
        // Two queries that differ only in the parameter are open at once, and each gets its own
        // rows.
        const auto query = database->OpenRecordset(QStringLiteral("SELECT 編號 FROM 檢字表 WHERE 連接符號 = ?"), {1});
        const auto sameQuery = database->OpenRecordset(QStringLiteral("SELECT 編號 FROM 檢字表 WHERE 連接符號 = ?"), {0});
        // Through the index 構字式: by 部件序 within the kind.
        EXPECT_EQ(walk(*query, 編號), (QVariantList{30LL, 70LL, 40LL})) << round;
        EXPECT_EQ(walk(*sameQuery, 編號), (QVariantList{5LL, 20LL, 10LL})) << round;
    }
    // first kept its place on 50 through every round. In 字形 order, 10 comes next.
    first->MoveNext();
    EXPECT_EQ(first->Fields(編號), QVariant(10LL)); // 木, after the second 口
    database->Close();
    EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { first->MoveNext(); }));
}

// A recordset closed, or dropped unclosed, leaves what it prepared on its
// table to the next one opened on it: that one still starts on the first row
// with no index, and reads every field and every index right.
TEST_F(TableRecordset, ARecordsetOpenedAgainStartsAfreshOnWhatTheLastOnePrepared)
{
    // The recordset is left mid-walk on row 50 before it is closed.
    glyphs->setIndex(QStringLiteral("字形"));
    glyphs->Seek(QStringLiteral("="), text(u"口"));
    EXPECT_EQ(glyphs->Fields(編號), QVariant(20LL));
    glyphs->MoveNext();
    EXPECT_EQ(glyphs->Fields(編號), QVariant(50LL));
    glyphs->Close();

    // The first round closes its recordset. The second leaves it unclosed, and it is dropped when
    // the loop ends.
    for (const bool closeIt : {true, false}) {
        auto again = database->OpenRecordset(QStringLiteral("檢字表"));
        EXPECT_EQ(again->Index(), QString());
        EXPECT_EQ(again->Fields(QStringLiteral("字形")), text(u"木")); // the first row, a field not read before
        again->MoveNext();
        EXPECT_EQ(again->Fields(編號), QVariant(20LL));
        again->setIndex(QStringLiteral("構字式"));
        again->Seek(QStringLiteral("="), 1, text(u"口木"));
        // In 構字式 order, 30, 70 and 40 follow (1, 口木). Each of their fields is checked against
        // glyphRows.
        for (const qlonglong number : {30LL, 70LL, 40LL}) {
            for (int field = 0; field < again->FieldCount(); ++field)
                EXPECT_EQ(again->Fields(field), glyphRows.at(number)[field]) << number << ", field " << field;
            again->MoveNext();
        }
        again->setIndex(QStringLiteral("字形"));
        again->Seek(QStringLiteral("="), text(u"口"));
        EXPECT_EQ(again->Fields(QStringLiteral("部件序")), text(u"口"));
        if (closeIt)
            again->Close();
    }
    const auto last = database->OpenRecordset(QStringLiteral("檢字表"));
    // Unlike a query, a table recordset reports all 9 rows without moving.
    EXPECT_EQ(last->RecordCount(), 9);
    database->Close();
    EXPECT_TRUE(raises(JetError::ObjectClosed, [&] { last->MoveNext(); }));
}

// A Seek on the unique index 編號 for the number of the current row, however
// the row was reached and whichever fields were read of it, finds that row,
// and MoveNext goes on in 編號 order.
TEST_F(TableRecordset, ASeekOnAUniqueIndexForTheCurrentRowsKeyFindsThatRow)
{
    // 50 as int, long long, short, text and double must each find the integer key 50.
    const QVariant sameNumbers[] = {QVariant(50), QVariant(50LL), QVariant(short(50)), QVariant(QStringLiteral("50")), QVariant(50.0)};
    for (const QVariant &number : sameNumbers) {
        // Reading 編號, or only 部件序, changes which fields of row 50 were read before the seek.
        for (const bool readNumberFirst : {true, false}) {
            glyphs->setIndex(QStringLiteral("字形"));
            glyphs->Seek(QStringLiteral("="), text(u"口"));
            glyphs->MoveNext(); // the second 口, 50
            if (readNumberFirst)
                EXPECT_EQ(glyphs->Fields(編號), QVariant(50LL));
            else
                EXPECT_EQ(glyphs->Fields(QStringLiteral("部件序")), text(u"口口"));
            glyphs->setIndex(編號);
            glyphs->Seek(QStringLiteral("="), number);
            ASSERT_FALSE(glyphs->NoMatch()) << number.toString().toStdString();
            EXPECT_EQ(glyphs->Fields(QStringLiteral("字形")), text(u"口"));
            glyphs->MoveNext();
            // In 編號 order, 60 follows 50.
            EXPECT_EQ(glyphs->Fields(編號), QVariant(60LL));
            // 51 is not in the unique index, so the seek fails. The next round sets 字形 again and
            // seeks afresh.
            glyphs->Seek(QStringLiteral("="), 51);
            EXPECT_TRUE(glyphs->NoMatch());
        }
    }
}

TEST_F(TableRecordset, AnEmptyTableIsAtEofAndHasNoCurrentRow)
{
    // An empty table: every move leaves Eof set, and reading or stepping raises NoCurrentRecord.
    const auto empty = database->OpenRecordset(QStringLiteral("空表"));
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    empty->MoveFirst();
    EXPECT_TRUE(empty->Eof());
    empty->MoveLast();
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { empty->Fields(編號); }));
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { empty->MoveNext(); }));
}

} // namespace
