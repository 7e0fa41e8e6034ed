#include "FlatTextChecks.h"

#include "office/TextRange.h"

#include <gtest/gtest.h>

void expectFlatRanges(office::Story& story)
{
    const QString first = QString::fromUtf16(u"標楷體外字集一");
    const QString second = QString::fromUtf16(u"標楷體外字集二");
    story.Content()->SetText(QString::fromUtf16(u"甲乙丙丁"));
    story.Range(1, 2)->SetFontName(first);
    story.Range(2, 3)->SetFontName(second);

    EXPECT_EQ(story.Range(1, 2)->FontName(), first);
    EXPECT_EQ(story.Range(1, 3)->FontName(), first) << "the first character's font, not a mixed range's";
    EXPECT_EQ(story.Range(2, 4)->FontName(), second);
    EXPECT_EQ(story.Range(2, 2)->FontName(), first) << "an empty range takes the character before";
    EXPECT_NE(story.Range(0, 1)->FontName(), first);

    EXPECT_EQ(story.Range(2, 99)->Text(), QString::fromUtf16(u"丙丁"));
    EXPECT_EQ(story.Range(-3, 1)->Text(), QString::fromUtf16(u"甲"));
    const auto past = story.Range(7, 9);
    EXPECT_EQ(past->Start(), 4);
    EXPECT_EQ(past->End(), 4);

    const auto range = story.Range(1, 3);
    EXPECT_EQ(range->Start(), 1);
    EXPECT_EQ(range->End(), 3);
    range->SetText(QStringLiteral("xyz"));
    EXPECT_EQ(range->Start(), 1);
    EXPECT_EQ(range->End(), 4);
    EXPECT_EQ(range->Text(), QStringLiteral("xyz")) << "the font was read through the range's own cursor";
    range->Move(0);
    range->MoveEnd(1);
    EXPECT_EQ(range->Text(), QString::fromUtf16(u"丁"));
    EXPECT_EQ(story.Text(), QString::fromUtf16(u"甲xyz丁"));
}
