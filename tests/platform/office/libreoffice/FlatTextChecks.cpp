/*
 * Shared checks for any office::Story whose text has no tables. Each function writes a known
 * four-character text, sets fonts through ranges and then asserts three things: how Range clamps
 * its offsets, which font a range reports, and where a range's start and end land after SetText,
 * Move and MoveEnd. Every function resets the story's content itself, so the checks can run one
 * after another on the same writable story. Failures use EXPECT, so every assertion of a story is
 * still run.
 */
#include "FlatTextChecks.h"

#include "office/TextRange.h"

#include <gtest/gtest.h>

void expectFlatRanges(office::Story& story)
{
    const QString first = QString::fromUtf16(u"標楷體外字集一");
    const QString second = QString::fromUtf16(u"標楷體外字集二");
    story.Content()->SetText(QString::fromUtf16(u"甲乙丙丁"));
    // Offsets are zero-based and the end is exclusive: Range(1, 2) is 乙 and Range(2, 3) is 丙.
    story.Range(1, 2)->SetFontName(first);
    story.Range(2, 3)->SetFontName(second);

    EXPECT_EQ(story.Range(1, 2)->FontName(), first);
    EXPECT_EQ(story.Range(1, 3)->FontName(), first) << "the first character's font, not a mixed range's";
    EXPECT_EQ(story.Range(2, 4)->FontName(), second);
    // The empty range at offset 2 has no character of its own, so it reports the font of 乙 just
    // before it.
    EXPECT_EQ(story.Range(2, 2)->FontName(), first) << "an empty range takes the character before";
    // 甲 was never given a font, so it must not report the first one; which default it has is left
    // open.
    EXPECT_NE(story.Range(0, 1)->FontName(), first);

    // An end past the text clamps to its length 4, and a negative start clamps to 0. A range
    // wholly past the end collapses to 4..4.
    EXPECT_EQ(story.Range(2, 99)->Text(), QString::fromUtf16(u"丙丁"));
    EXPECT_EQ(story.Range(-3, 1)->Text(), QString::fromUtf16(u"甲"));
    const auto past = story.Range(7, 9);
    EXPECT_EQ(past->Start(), 4);
    EXPECT_EQ(past->End(), 4);

    const auto range = story.Range(1, 3);
    EXPECT_EQ(range->Start(), 1);
    EXPECT_EQ(range->End(), 3);
    // Two characters are replaced by three: the start stays at 1 and the end grows to 1 + 3 = 4,
    // so the story reads 甲xyz丁.
    range->SetText(QStringLiteral("xyz"));
    EXPECT_EQ(range->Start(), 1);
    EXPECT_EQ(range->End(), 4);
    EXPECT_EQ(range->Text(), QStringLiteral("xyz")) << "the font was read through the range's own cursor";
    // The next assertion pins that Move(0) collapses the range to its end at 4 and MoveEnd(1)
    // widens it by one character, over 丁.
    range->Move(0);
    range->MoveEnd(1);
    EXPECT_EQ(range->Text(), QString::fromUtf16(u"丁"));
    EXPECT_EQ(story.Text(), QString::fromUtf16(u"甲xyz丁"));
}

void expectWrittenFonts(office::Story& story)
{
    const QString font = QString::fromUtf16(u"標楷體外字集一");
    const QString written = QString::fromUtf16(u"標楷體外字集二");
    struct WrittenCase {
        const char16_t* value;
        int fontLength; // the value's first characters that take the other font
    };
    // Lengths count UTF-16 units, so the surrogate pair alone is 2. A fontLength of 2 covers
    // exactly the pair, and 3 covers the pair and x.
    for (const WrittenCase& c : {WrittenCase{u"木", 1}, WrittenCase{u"木林", 1}, WrittenCase{u"木林", 2},
                                 WrittenCase{u"\U00020000x", 2}, WrittenCase{u"\U00020000x", 3}}) {
        const QString value = QString::fromUtf16(c.value);
        // One past the last written character, e.g. 1 + 2 = 3 for 木林 and 1 + 3 = 4 for the pair
        // followed by x.
        const int end = 1 + int(value.size());
        // Used only as the failure message that tells the cases apart.
        const std::string name = (value + u' ' + QString::number(c.fontLength)).toStdString();
        story.Content()->SetText(QString::fromUtf16(u"甲乙丙丁"));
        // The whole text takes one font, then 甲 and 丙 take the other. The replaced range therefore
        // starts on 乙 in the first font and ends on 丙 in the second.
        story.Content()->SetFontName(font);
        story.Range(0, 1)->SetFontName(written);
        story.Range(2, 3)->SetFontName(written);
        const auto range = story.Range(1, 3);
        range->SetText(value);
        EXPECT_EQ(range->Start(), 1) << name;
        EXPECT_EQ(range->End(), end) << name;
        // The value must take 乙's font, not 丙's, even though 丙 was part of what was replaced.
        EXPECT_EQ(range->FontName(), font) << name << ": the replaced characters' font";
        story.Range(1, 1 + c.fontLength)->SetFontName(written);
        EXPECT_EQ(story.Text(), QString::fromUtf16(u"甲") + value + QString::fromUtf16(u"丁")) << name;
        EXPECT_EQ(story.Range(0, 1)->FontName(), written) << name;
        EXPECT_EQ(story.Range(1, end)->FontName(), written) << name;
        // Checked only when part of the value keeps the first font, e.g. 林 at 2..3 for 木林 with
        // fontLength 1.
        if (1 + c.fontLength < end)
            EXPECT_EQ(story.Range(1 + c.fontLength, end)->FontName(), font) << name;
        // 丁 after the value must keep the first font whatever the value's last character took.
        EXPECT_EQ(story.Range(end, end + 1)->FontName(), font) << name;
    }
}

void expectWrittenAfterTheFontIsRead(office::Story& story)
{
    const QString font = QString::fromUtf16(u"標楷體外字集一");
    const QString other = QString::fromUtf16(u"標楷體外字集二");
    struct ReadCase {
        const char* name;
        int from, to; // the characters set in the other font after the reading
        bool firstReplaced; // whether 乙 is among them
    };
    for (const ReadCase& c : {ReadCase{"nothing set between", 0, 0, false},
                              ReadCase{"the character before set between", 0, 1, false},
                              ReadCase{"the first replaced character set between", 1, 2, true},
                              ReadCase{"the characters before and after set between", 0, 4, true}}) {
        story.Content()->SetText(QString::fromUtf16(u"甲乙丙丁"));
        story.Content()->SetFontName(font);
        const auto range = story.Range(1, 3);
        // The font is read before anything else changes, so the range's state after this read is
        // what the later write must not reuse.
        EXPECT_EQ(range->FontName(), font) << c.name;
        // The "nothing set between" case has an empty interval and sets no font.
        if (c.from < c.to)
            story.Range(c.from, c.to)->SetFontName(other);
        range->SetText(QString::fromUtf16(u"木"));
        EXPECT_EQ(story.Text(), QString::fromUtf16(u"甲木丁")) << c.name;
        // 木 must take the format 乙 has when it is written: the other font only in cases whose
        // interval covers offset 1.
        EXPECT_EQ(story.Range(1, 2)->FontName(), c.firstReplaced ? other : font) << c.name;
        // 甲 changes only when the interval starts at 0 and is non-empty; the case 0..1 shows that
        // its new font must not reach the value.
        EXPECT_EQ(story.Range(0, 1)->FontName(), c.from == 0 && c.to > 0 ? other : font) << c.name;
    }
}
