#include "DaoTestSupport.h"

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
    "CREATE TABLE 空表 (編號 INTEGER);");

const QString 編號 = QStringLiteral("編號");

QVariantList numbers(std::initializer_list<qlonglong> values)
{
    QVariantList list;
    for (qlonglong v : values)
        list.append(v);
    return list;
}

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
    EXPECT_EQ(glyphs->Index(), QString());
    EXPECT_EQ(walk(*glyphs, 編號), numbers({10, 20, 30, 40, 50, 60, 70, 80, 5}));
    glyphs->MoveFirst();
    EXPECT_EQ(glyphs->Fields(編號), QVariant(10LL));
    glyphs->MoveLast();
    EXPECT_EQ(glyphs->Fields(編號), QVariant(5LL));
    EXPECT_EQ(glyphs->RecordCount(), 9);
}

struct IndexOrder {
    const char16_t *index;
    QVariantList order; // 編號 from MoveFirst to the end
};

class TableIndexOrder : public TableRecordset, public ::testing::WithParamInterface<IndexOrder>
{
};

// Null keys first, then by key (text by code point, case apart), equal keys in insertion order.
TEST_P(TableIndexOrder, MoveFirstWalksTheWholeTableInIndexOrder)
{
    glyphs->setIndex(QString::fromUtf16(GetParam().index));
    glyphs->MoveFirst();
    EXPECT_EQ(walk(*glyphs, 編號), GetParam().order);
    glyphs->MoveLast();
    EXPECT_EQ(glyphs->Fields(編號), GetParam().order.back());
    glyphs->MoveNext();
    EXPECT_TRUE(glyphs->Eof());
}

INSTANTIATE_TEST_SUITE_P(Indexes, TableIndexOrder,
                         ::testing::Values(IndexOrder{u"字形", numbers({30, 80, 60, 5, 70, 20, 50, 10, 40})},
                                           IndexOrder{u"構字式", numbers({60, 80, 5, 20, 10, 30, 70, 40, 50})},
                                           IndexOrder{u"編號", numbers({5, 10, 20, 30, 40, 50, 60, 70, 80})}));

struct SeekCase {
    const char *name;
    const char16_t *index;
    QVariantList keys;
    std::optional<qlonglong> found; // 編號 of the row found; none for NoMatch
};

class TableSeek : public TableRecordset, public ::testing::WithParamInterface<SeekCase>
{
};

TEST_P(TableSeek, SeekEqualFindsTheFirstMatchingRowInIndexOrder)
{
    const SeekCase &c = GetParam();
    glyphs->setIndex(QString::fromUtf16(c.index));
    if (c.keys.size() == 1)
        glyphs->Seek(QStringLiteral("="), c.keys[0]);
    else
        glyphs->Seek(QStringLiteral("="), c.keys[0], c.keys[1]);
    EXPECT_EQ(glyphs->NoMatch(), !c.found.has_value());
    if (c.found) {
        EXPECT_EQ(glyphs->Fields(編號), QVariant(*c.found));
    } else {
        EXPECT_TRUE(glyphs->Eof());
        EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { glyphs->Fields(編號); }));
    }
}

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
    glyphs->Seek(QStringLiteral("="), QStringLiteral("a"));
    EXPECT_EQ(walk(*glyphs, 編號), numbers({70, 20, 50, 10, 40}));

    glyphs->setIndex(QStringLiteral("構字式"));
    glyphs->Seek(QStringLiteral("="), 1, QStringLiteral("口木"));
    EXPECT_EQ(walk(*glyphs, 編號), numbers({30, 70, 40, 50}));
    EXPECT_TRUE(raises(JetError::NoCurrentRecord, [&] { glyphs->MoveNext(); }));

    glyphs->Seek(QStringLiteral("="), 0);
    EXPECT_EQ(walk(*glyphs, 編號), numbers({5, 20, 10, 30, 70, 40, 50}));
}

TEST_F(TableRecordset, NoMatchLastsUntilTheNextSeek)
{
    glyphs->setIndex(QStringLiteral("字形"));
    glyphs->Seek(QStringLiteral("="), QStringLiteral("水"));
    EXPECT_TRUE(glyphs->NoMatch());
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
    glyphs->setBookmark(onFormula);
    EXPECT_EQ(glyphs->Fields(編號), QVariant(30LL));
    // Row 30 has a Null 字形: the walk goes on among the Null keys, then the rest.
    EXPECT_EQ(walk(*glyphs, 編號), numbers({30, 80, 60, 5, 70, 20, 50, 10, 40}));

    glyphs->Seek(QStringLiteral("="), QStringLiteral("口"));
    glyphs->MoveNext();
    const dao::Bookmark onSecond口 = glyphs->bookmark();
    glyphs->MoveFirst();
    glyphs->setBookmark(onSecond口);
    EXPECT_EQ(walk(*glyphs, 編號), numbers({50, 10, 40}));
}

TEST_F(TableRecordset, ABookmarkOfAnotherRecordsetIsRefused)
{
    const auto other = database->OpenRecordset(QStringLiteral("檢字表"));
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
    EXPECT_EQ(walk(*glyphs, 編號), numbers({20, 10, 30, 70, 40, 50}));
}

TEST_F(TableRecordset, IndexAndSeekErrors)
{
    EXPECT_TRUE(raises(JetError::NoCurrentIndex, [&] { glyphs->Seek(QStringLiteral("="), QStringLiteral("口")); }));
    try {
        glyphs->setIndex(QStringLiteral("倉頡"));
        FAIL() << "set a missing index";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), int(JetError::NotAnIndex));
        EXPECT_EQ(error.Description(), QStringLiteral("'倉頡' is not an index in this table."));
    }
    // "檢字表.其他" indexes another table.
    EXPECT_TRUE(raises(JetError::NotAnIndex, [&] { glyphs->setIndex(QStringLiteral("其他")); }));

    glyphs->setIndex(QStringLiteral("字形"));
    EXPECT_TRUE(raises(JetError::NotSupported, [&] { glyphs->Seek(QStringLiteral(">="), QStringLiteral("口")); }));
    EXPECT_TRUE(raises(JetError::InvalidArgument, [&] { glyphs->Seek(QStringLiteral("="), 1, QStringLiteral("口")); }));
}

TEST_F(TableRecordset, FieldsByNameIgnoringAsciiCaseAndByOrdinal)
{
    EXPECT_EQ(glyphs->FieldCount(), 6);
    EXPECT_EQ(glyphs->FieldName(1), QStringLiteral("字形"));
    EXPECT_EQ(glyphs->Fields(QStringLiteral("big5")), QVariant(QStringLiteral("A4EC")));
    EXPECT_EQ(glyphs->Fields(QStringLiteral("Big5")), glyphs->Fields(4));
    EXPECT_EQ(glyphs->Fields(QStringLiteral("筆畫")), QVariant(4.0));
    EXPECT_TRUE(raises(JetError::ItemNotFound, [&] { glyphs->Fields(QStringLiteral("倉頡")); }));
    EXPECT_TRUE(raises(JetError::ItemNotFound, [&] { glyphs->Fields(6); }));
    EXPECT_TRUE(raises(JetError::ItemNotFound, [&] { glyphs->FieldName(-1); }));
}

TEST_F(TableRecordset, NullAndEmptyValuesStayApart)
{
    glyphs->setIndex(編號);
    glyphs->Seek(QStringLiteral("="), 30);
    EXPECT_TRUE(glyphs->Fields(QStringLiteral("字形")).isNull());
    glyphs->Seek(QStringLiteral("="), 60);
    const QVariant empty = glyphs->Fields(QStringLiteral("字形"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_TRUE(glyphs->Fields(QStringLiteral("部件序")).isNull());
}

TEST_F(TableRecordset, AnEmptyTableIsAtEofAndHasNoCurrentRow)
{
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
