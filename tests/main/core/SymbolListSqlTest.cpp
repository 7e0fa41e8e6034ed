/*
 * Checks BuildSymbolListSql, which turns a symbol class name, a stroke count and a first-stroke
 * value into a SELECT over the main database. A parameterised table pins the exact SQL text for
 * each class, including trailing spaces. A second test runs every class's query on a GlyphFixture
 * database, so each text must also be valid for the fixture schema, and it confirms the row order
 * of one query.
 */
#include "SymbolListSql.h"

#include "Database.h"
#include "GlyphFixture.h"
#include "Recordset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ListCase {
    QString symbolClass;
    int strokes;
    int firstStroke;
    QString sql;
};

// gtest finds this PrintTo through argument-dependent lookup, so a failing case prints its class
// and filters instead of raw bytes.
void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.symbolClass.toStdString() << ' ' << c.strokes << ' ' << c.firstStroke;
}

class BuildSymbolListSqlTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(BuildSymbolListSqlTest, WritesTheClassQueryWithItsStrokeFilter)
{
    const ListCase &c = GetParam();
    EXPECT_EQ(BuildSymbolListSql(c.symbolClass, c.strokes, c.firstStroke), c.sql);
}

// In these cases a zero or negative value adds no filter. An omitted filter's column moves into
// ORDER BY ahead of 編號: 說文解字部首 with 12 and 0 gives "order by 首筆,編號". When both filters are omitted
// there is no ORDER BY at all. 符號 and 八卦 ignore both values.
INSTANTIATE_TEST_SUITE_P(
    Classes, BuildSymbolListSqlTest,
    ::testing::Values(
        ListCase{u"符號"_s, 4, 2, u"select 字形 from 符號 order by 編號 "_s},
        ListCase{u"八卦"_s, 4, 2, u"select 字形 from 八卦 order by 編號 "_s},
        ListCase{u"康熙字典部首"_s, 3, 1, u"select 字形 from 康熙部首 where 筆畫 = 3 and 首筆 = 1 order by 編號"_s},
        ListCase{u"說文解字部首"_s, 12, 0, u"select 字形 from 說文部首 where 筆畫 = 12 order by 首筆,編號"_s},
        ListCase{u"字根"_s, 0, 3, u"select 字形 from 字根 where 首筆 = 3 order by 筆畫,編號"_s},
        ListCase{u"字根"_s, -1, -5, u"select 字形 from 字根 "_s},
        ListCase{u"Big5字根"_s, 5, 2,
                 u"select 字形 from 字根 where Big5=1 and 筆畫 = 5 and 首筆 = 2 order by 編號"_s},
        ListCase{u"Big5及簡化字字根"_s, 0, 5,
                 u"select 字形 from 字根 where (Big5=1 or 簡化字=1) and 首筆 = 5 order by 筆畫,編號"_s},
        ListCase{u"小篆獨體字"_s, 7, 0, u"select 字形 from 小篆獨體字 where 編號<9999999 and 筆畫 = 7 order by 首筆,編號"_s},
        ListCase{u"金文字根"_s, 0, 0, u"select 字形 from 金文字根 where 編號<9999999 "_s},
        ListCase{u"部件外字"_s, 0, 0, u"select 字形 from 部件外字 where 編號<9999999 "_s},
        // Any other name lists 部件外字.
        ListCase{u"未知"_s, 2, 1, u"select 字形 from 部件外字 where 編號<9999999 and 筆畫 = 2 and 首筆 = 1 order by 編號"_s},
        ListCase{u""_s, 0, 0, u"select 字形 from 部件外字 where 編號<9999999 "_s}));

TEST(SymbolListQueryTest, EveryClassQueryRunsOnTheMainDatabase)
{
    // Three 字根 rows. 乙 has Big5 0, so a Big5 query that filters on 首筆 = 1 drops it.
    GlyphFixture fixture(u"INSERT INTO 字根 (字形, 編號, Big5, 簡化字, 筆畫, 首筆) VALUES"
                         u" ('丁', 2, 1, 0, 2, 1), ('一', 1, 1, 0, 1, 1), ('乙', 3, 0, 1, 1, 5);"_s);
    const SharedState &state = fixture.state();
    const QString classes[] = {u"Big5字根"_s, u"Big5及簡化字字根"_s, u"字根"_s,         u"小篆獨體字"_s, u"金文字根"_s,
                               u"部件外字"_s, u"康熙字典部首"_s,     u"說文解字部首"_s, u"八卦"_s,       u"符號"_s};
    for (const QString &symbolClass : classes) {
        // Each filter switched off (0) and on (1), giving all four combinations for every class.
        for (const auto &[strokes, firstStroke] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
            EXPECT_NO_THROW(state.mainDatabase->OpenRecordset(BuildSymbolListSql(symbolClass, strokes, firstStroke)))
                << symbolClass.toStdString() << ' ' << strokes << ' ' << firstStroke;
    }

    // First stroke 1 with no stroke filter keeps 一 and 丁 and orders by 筆畫 then 編號. 一, with 1
    // stroke, comes before 丁, with 2.
    auto members = state.mainDatabase->OpenRecordset(BuildSymbolListSql(u"Big5字根"_s, 0, 1));
    QStringList glyphs;
    for (; !members->Eof(); members->MoveNext())
        glyphs.append(members->Fields(u"字形"_s).toString());
    EXPECT_EQ(glyphs, (QStringList{u"一"_s, u"丁"_s}));
}

} // namespace
