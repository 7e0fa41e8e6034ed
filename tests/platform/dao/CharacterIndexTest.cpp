// The character index that narrows Like queries: the characters a pattern
// requires, which Likes are narrowed, that a narrowed query selects the same
// rows in the same order, and where the index is kept.
#include "DaoTestSupport.h"

#include "CharacterIndex.h"
#include "JetLikePattern.h"
#include "LikeNarrowing.h"

#include <QDir>
#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using daotest::DaoTest;

// --- the characters a pattern requires --------------------------------------

struct RequiredCase {
    QString pattern;
    std::u32string required;
};

class RequiredCharacters : public ::testing::TestWithParam<RequiredCase>
{
};

TEST_P(RequiredCharacters, AreThePlainCharactersAndOneCharacterLists)
{
    const std::vector<char32_t> required = dao::JetLikePattern(GetParam().pattern).requiredCharacters();
    EXPECT_EQ(std::u32string(required.begin(), required.end()), GetParam().required) << GetParam().pattern.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, RequiredCharacters,
    ::testing::Values(RequiredCase{u"*木*"_s, U"木"}, RequiredCase{u"*口*木*口*"_s, U"口木"},
                      RequiredCase{u"*[*]*"_s, U"*"}, RequiredCase{u"a[?]B#"_s, U"?ab"},
                      RequiredCase{u"*[A]*"_s, U"a"}, RequiredCase{u"*\U00020000*"_s, U"\U00020000"},
                      // nothing required: wildcards, lists of several, negated lists
                      RequiredCase{u"*"_s, U""}, RequiredCase{u"?#"_s, U""}, RequiredCase{u"[口木]*"_s, U""},
                      RequiredCase{u"[!口]"_s, U""}, RequiredCase{u"[a-c]"_s, U""},
                      // a pattern that matches nothing asks for nothing
                      RequiredCase{u"*木[口"_s, U""}));

// --- which Likes are narrowed -------------------------------------------------

struct NarrowingCase {
    QString sql;
    QVariantList params;
    std::optional<QString> narrowed;
};

class Narrowing : public ::testing::TestWithParam<NarrowingCase>
{
};

TEST_P(Narrowing, NarrowsOnlyLikesInConditionsJoinedByAndOrParentheses)
{
    const auto columnsOf = [](const QString &table) -> std::optional<dao::TableColumns> {
        if (table.compare(u"檢字表"_s, Qt::CaseInsensitive) != 0 && table != u"T"_s)
            return std::nullopt;
        return dao::TableColumns{table, {u"編號"_s, u"字形"_s, u"部件序"_s, u"組字字數(常用字)"_s}};
    };
    const std::optional<QString> narrowed = dao::narrowLikes(GetParam().sql, GetParam().params, columnsOf);
    EXPECT_EQ(narrowed.value_or(u"(none)"_s).toStdString(), GetParam().narrowed.value_or(u"(none)"_s).toStdString());
}

const QString candidates = u" AND rowid IN (SELECT row FROM jet_candidates('檢字表', '部件序', "_s;

INSTANTIATE_TEST_SUITE_P(
    Queries, Narrowing,
    ::testing::Values(
        // the component search's two shapes; ? become ?1, ?2
        NarrowingCase{u"SELECT * From 檢字表 Where (字形=?) or ( ( [組字字數(常用字)] > 0 ) And \"部件序\" Like ?)  ORDER BY 編號 "_s,
                      {u"木"_s, u"*木*"_s},
                      u"SELECT * From 檢字表 Where (字形=?1) or ( ( [組字字數(常用字)] > 0 ) And (\"部件序\" Like ?2"_s
                          + candidates + u"?2))))  ORDER BY 編號 "_s},
        NarrowingCase{u"select 編號 from 檢字表 where 編號>0 and (  編號 > 0 and 編號 <= 13053 ) and 部件序 like ?"_s,
                      {u"*口*木*"_s},
                      u"select 編號 from 檢字表 where 編號>0 and (  編號 > 0 and 編號 <= 13053 ) and (部件序 like ?1"_s
                          + candidates + u"?1)))"_s},
        // a quoted pattern, and a quote inside it
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE '*木''*'"_s, {},
                      u"SELECT * FROM 檢字表 WHERE (部件序 LIKE '*木''*'"_s + candidates + u"'*木''*')))"_s},
        // patterns that require no character, or are no text
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE ?"_s, {u"*?*"_s}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE ?"_s, {QVariant()}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE ?"_s, {12}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE ?"_s, {}, std::nullopt},
        // conditions that could turn a Like's false into true, or that the
        // narrowing does not read
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE NOT 部件序 LIKE '*木*'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE (部件序 LIKE '*木*') = 0"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE '*木*' IS NULL"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE '*木*' ESCAPE '!'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 字形 IN (SELECT 字形 FROM T) AND 部件序 LIKE '*木*'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 'x' LIKE 部件序"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE upper(部件序) LIKE '*木*'"_s, {}, std::nullopt},
        // a join, an alias, an unknown table or column, named parameters
        NarrowingCase{u"SELECT * FROM 檢字表, T WHERE 部件序 LIKE '*木*'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 AS g WHERE 部件序 LIKE '*木*'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 其他 WHERE 部件序 LIKE '*木*'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件 LIKE '*木*'"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE :p"_s, {u"*木*"_s}, std::nullopt},
        // no WHERE, or an unclosed quote
        NarrowingCase{u"SELECT * FROM 檢字表 ORDER BY 編號"_s, {}, std::nullopt},
        NarrowingCase{u"SELECT * FROM 檢字表 WHERE 部件序 LIKE '*木*"_s, {}, std::nullopt}));

// --- a narrowed query selects what the query as written selects ---------------

// Values with and without the characters sought, Null, numbers, letters of
// both cases and a character beyond U+FFFF.
const QString valueRows = uR"sql(
CREATE TABLE 表 (編號 INTEGER, 字形 TEXT, 值);
INSERT INTO 表 VALUES (1, '林', '木木'), (2, '口', '口'), (3, '杏', '木口'), (4, NULL, NULL),
    (5, '呆', '口木'), (6, 'x', 'ABC'), (7, 'y', 'abc'), (8, 'z', 12), (9, 'w', 1.5),
    (10, '𠀀', '木𠀀'), (11, '*', '*'), (12, '[', '[木]'), (13, '?', '木?口'), (14, '森', '木木木'),
    (15, '', ''), (16, 'q', '50%');
)sql"_s;

class NarrowedQuery : public DaoTest, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override { database = open(valueRows); }

    QVariantList numbers(const QString &sql, const QVariantList &params) const
    {
        const auto rows = database->OpenRecordset(sql, params);
        return daotest::walk(*rows, u"編號"_s);
    }

    std::shared_ptr<dao::Database> database;
};

TEST_P(NarrowedQuery, SelectsTheSameRowsInTheSameOrder)
{
    const QString pattern = GetParam();
    // NOT NOT keeps the query from being narrowed: the reference.
    const QVariantList expected =
        numbers(u"SELECT 編號 FROM 表 WHERE NOT NOT (值 LIKE ?) ORDER BY 字形 DESC, 編號"_s, {pattern});
    EXPECT_EQ(numbers(u"SELECT 編號 FROM 表 WHERE 值 LIKE ? ORDER BY 字形 DESC, 編號"_s, {pattern}), expected)
        << pattern.toStdString();
    QString quoted = pattern;
    quoted.replace(u'\'', u"''"_s);
    EXPECT_EQ(numbers(u"SELECT 編號 FROM 表 WHERE 值 LIKE '"_s + quoted + u"' ORDER BY 字形 DESC, 編號"_s, {}), expected)
        << pattern.toStdString();
    // In an OR beside an indexed condition, and with other conditions.
    EXPECT_EQ(numbers(u"SELECT 編號 FROM 表 WHERE (字形=?) or ( 編號 > 2 And 值 Like ?) ORDER BY 編號"_s, {u"林"_s, pattern}),
              numbers(u"SELECT 編號 FROM 表 WHERE (字形=?) or NOT NOT ( 編號 > 2 And 值 Like ?) ORDER BY 編號"_s,
                      {u"林"_s, pattern}))
        << pattern.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Patterns, NarrowedQuery,
                         ::testing::Values(u"*木*"_s, u"*口*木*"_s, u"*木*口*"_s, u"木*"_s, u"*木"_s, u"*木木*"_s,
                                           u"*B*"_s, u"*b*"_s, u"a*"_s, u"*1*"_s, u"*.*"_s, u"*𠀀*"_s,
                                           u"*[*]*"_s, u"*[[]*"_s, u"*[?]*"_s, u"*%*"_s, u"*無*"_s, u"*木[口"_s,
                                           u"*?*"_s, u"[木口]*"_s, u"*"_s));

// --- the index itself ---------------------------------------------------------

TEST(CharacterIndexBytes, AreReadOnlyWhenWhole)
{
    EXPECT_EQ(dao::CharacterIndex::fromBytes(QByteArray()), nullptr);
    EXPECT_EQ(dao::CharacterIndex::fromBytes(QByteArray("GKCHARS1", 8)), nullptr);
    EXPECT_EQ(dao::CharacterIndex::fromBytes(QByteArray(64, 'x')), nullptr);
}

// A table large enough that its index is kept in the cache folder: row i
// holds 木 when i is a multiple of 3 and 口 when it is a multiple of 5.
QString largeTable(int rows, int extra = 0)
{
    return uR"sql(
CREATE TABLE 檢字表 (編號 INTEGER, 部件序 TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO 檢字表 SELECT i, (CASE WHEN i % 3 = 0 THEN '木' ELSE '土' END) || (CASE WHEN i % 5 = 0 THEN '口' ELSE '' END)
FROM n;
INSERT INTO 檢字表 SELECT 編號 + 100000, 部件序 FROM 檢字表 WHERE 編號 <= %2;
)sql"_s.arg(rows).arg(extra);
}

class KeptIndex : public DaoTest
{
protected:
    QStringList kept() const
    {
        return QDir(cachePath()).entryList({u"chars-*"_s}, QDir::Files);
    }
    QString cachePath() const { return QDir(folder.path()).filePath(u"cache"_s); }

    qlonglong countBoth(const std::filesystem::path &file, const dao::DBEngine &engine) const
    {
        const auto database = engine.OpenDatabase(file);
        const auto rows = database->OpenRecordset(u"SELECT count(*) FROM 檢字表 WHERE 部件序 Like ?"_s, {u"*口*木*"_s});
        return rows->Fields(0).toLongLong();
    }
};

TEST_F(KeptIndex, IsBuiltOnceKeptInTheCacheFolderAndReplacedWhenTheFileChanges)
{
    const dao::DBEngine cachedEngine(cachePath().toStdU16String());
    const std::filesystem::path file = build(largeTable(6000), u"large.mdb"_s);
    EXPECT_EQ(countBoth(file, cachedEngine), 0); // 口 comes after 木
    EXPECT_EQ(kept().size(), 1);
    const QString first = kept().value(0);
    const auto database = cachedEngine.OpenDatabase(file);
    EXPECT_EQ(database->OpenRecordset(u"SELECT count(*) FROM 檢字表 WHERE 部件序 Like '*木口*'"_s)->Fields(0).toLongLong(),
              400);
    EXPECT_EQ(kept(), QStringList{first}); // read back, not built again
    EXPECT_EQ(QDir(folder.path()).entryList({u"large.mdb*"_s}, QDir::Files), QStringList{u"large.mdb"_s});

    // A damaged index is built again.
    QFile damaged(QDir(cachePath()).filePath(first));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.resize(100);
    damaged.close();
    EXPECT_EQ(cachedEngine.OpenDatabase(file)
                  ->OpenRecordset(u"SELECT count(*) FROM 檢字表 WHERE 部件序 Like '*木口*'"_s)
                  ->Fields(0)
                  .toLongLong(),
              400);

    // The file changes: a new index replaces the old one.
    std::filesystem::remove(file);
    build(largeTable(6000, 30), u"large.mdb"_s);
    EXPECT_EQ(cachedEngine.OpenDatabase(file)
                  ->OpenRecordset(u"SELECT count(*) FROM 檢字表 WHERE 部件序 Like '*木口*'"_s)
                  ->Fields(0)
                  .toLongLong(),
              402);
    EXPECT_EQ(kept().size(), 1);
    EXPECT_NE(kept().value(0), first);
}

TEST_F(KeptIndex, SmallTablesAndFoldersThatCannotTakeItStayInMemory)
{
    const dao::DBEngine cachedEngine(cachePath().toStdU16String());
    const std::filesystem::path small = build(largeTable(100), u"small.mdb"_s);
    EXPECT_EQ(cachedEngine.OpenDatabase(small)
                  ->OpenRecordset(u"SELECT count(*) FROM 檢字表 WHERE 部件序 Like '*木口*'"_s)
                  ->Fields(0)
                  .toLongLong(),
              6);
    EXPECT_TRUE(kept().isEmpty());

    // A file where the folder should be.
    QFile blocker(QDir(folder.path()).filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const dao::DBEngine blockedEngine(QDir(folder.path()).filePath(u"blocked/cache"_s).toStdU16String());
    EXPECT_EQ(blockedEngine.OpenDatabase(build(largeTable(6000), u"large.mdb"_s))
                  ->OpenRecordset(u"SELECT count(*) FROM 檢字表 WHERE 部件序 Like '*木口*'"_s)
                  ->Fields(0)
                  .toLongLong(),
              400);
}

} // namespace
