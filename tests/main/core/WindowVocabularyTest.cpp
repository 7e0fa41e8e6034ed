#include "WindowVocabulary.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The copy command reads back each code a window writes, also from a tag
// stored as text, and reads no code from a tag that holds none.
TEST(RowCopyTag, EachCodeReadsBackFromItsTag)
{
    for (RowCopy code : {RowCopy::glyph, RowCopy::formula, RowCopy::plainText, RowCopy::rowText}) {
        const std::optional<RowCopyTag> read = readRowCopyTag(rowCopyTag(code));
        ASSERT_TRUE(read) << int(code);
        EXPECT_EQ(read->code, code);
        EXPECT_TRUE(read->plainText.isEmpty());
    }
}

TEST(RowCopyTag, RichTextRowKeepsItsPlainText)
{
    const QVariant tag = rowCopyTag(u"毛公鼎"_s);
    EXPECT_EQ(tag.toString(), u"2毛公鼎"_s);
    const std::optional<RowCopyTag> read = readRowCopyTag(tag);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, RowCopy::plainText);
    EXPECT_EQ(read->plainText, u"毛公鼎"_s);
}

TEST(RowCopyTag, TagWithoutCodeReadsNone)
{
    EXPECT_FALSE(readRowCopyTag(QVariant()));
    EXPECT_FALSE(readRowCopyTag(QString()));
    EXPECT_FALSE(readRowCopyTag(u"4"_s));
    EXPECT_FALSE(readRowCopyTag(u"x2"_s));
    EXPECT_FALSE(readRowCopyTag(-1));
}

TEST(RefreshPoint, EveryFiftyRowsFromForty)
{
    EXPECT_FALSE(isRefreshPoint(0));
    EXPECT_FALSE(isRefreshPoint(39));
    EXPECT_TRUE(isRefreshPoint(40));
    EXPECT_FALSE(isRefreshPoint(41));
    EXPECT_TRUE(isRefreshPoint(90));
    EXPECT_TRUE(isRefreshPoint(140));
    EXPECT_FALSE(isRefreshPoint(100));
}

} // namespace
