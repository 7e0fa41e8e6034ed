// The members of a Word host that the drivers use, held to one contract on
// every host: the in-memory host and the headless office (one office for the
// whole binary) answer each case alike, and the page host those of its
// stories.
#include "ContractHosts.h"
#include "StoryChecks.h"
#include "office/InlinePicture.h"
#include "office/OfficeError.h"
#include "office/TextRange.h"

using namespace Qt::StringLiterals;
using namespace office;

namespace {

TEST_P(HostContract, AStoryReadsAsOneTextAndItsRangesAreClamped)
{
    SKIP_ON_PAGES("a page's body is a story of its own type, not a main text");
    const auto story = host->document(u"甲乙丙 abc"_s)->Content();
    EXPECT_EQ(story->Text(), u"甲乙丙 abc"_s);
    // Three CJK characters, a space and three letters make seven UTF-16 units.
    EXPECT_EQ(story->Length(), 7);
    EXPECT_EQ(story->Type(), StoryType::MainText);
    EXPECT_EQ(story->Range(1, 3)->Text(), u"乙丙"_s);
    // Both ends out of range are pulled into [0, Length()], which here is [0, 7].
    const auto clamped = story->Range(-2, 99);
    EXPECT_EQ(clamped->Start(), 0);
    EXPECT_EQ(clamped->End(), 7);
    EXPECT_EQ(&clamped->story(), story.get()) << "a range knows the story it was made from";
}

TEST_P(HostContract, RangesMoveByCounts)
{
    // The shared checks take a story factory, so the same checks run on a main text and on a
    // page's body.
    expectRangesMoveByCounts([&](const QString& text) { return host->story(text); });
}

TEST_P(HostContract, RangesFollowEditsAndAReplacedRangeCoversTheNewText)
{
    expectRangesFollowEdits([&](const QString& text) { return host->story(text); });
}

TEST_P(HostContract, ParagraphsReadAsNewlinesAndRangesMoveAcrossThem)
{
    SKIP_ON_PAGES("a page's paragraphs and line breaks read as \"\\r\\n\"");
    expectParagraphs([&](const QString& text) { return host->story(text); });
}

TEST_P(HostContract, NewTextTakesTheFormatOfWhatItReplaces)
{
    SKIP_ON_PAGES("a page's formats are its markup: its ranges set none");
    const auto story = host->document(u"甲乙丙"_s)->Content();
    story->Content()->SetFontName(u"細明體"_s);
    CharFormat bold = story->Range(1, 2)->Format();
    bold.bold = true;
    story->Range(1, 2)->SetFormat(bold);

    // Replacing the bold 乙 at index 1 with two characters makes both bold and moves 丙 to index 3.
    story->Range(1, 2)->SetText(u"丁戊"_s);
    EXPECT_TRUE(story->Range(1, 3)->Format().bold) << "the replaced character's format";
    const auto caret = story->Range(3, 3);
    // The caret at 3 sits after 戊, so it reads 戊's bold.
    EXPECT_TRUE(caret->Format().bold) << "an empty range reads the character before it";
    caret->SetText(u"己"_s);
    EXPECT_TRUE(story->Range(3, 4)->Format().bold);
    EXPECT_EQ(story->Text(), u"甲丁戊己丙"_s);
    // Inserting 己 at 3 moves 丙 to 4, and 丙 stays not bold.
    EXPECT_FALSE(story->Range(4, 5)->Format().bold);
}

TEST_P(HostContract, FontsAreSetOnTheRangeAlone)
{
    SKIP_ON_PAGES("a page's fonts are its markup: its ranges set none");
    const auto story = host->document(u"甲乙丙丁"_s)->Content();
    story->Content()->SetFontName(u"細明體"_s);
    // Sets the font on 乙丙, [1, 3), while 甲 at 0 and 丁 at 3 keep 細明體.
    story->Range(1, 3)->SetFontName(u"標楷體"_s);
    EXPECT_EQ(story->Range(1, 3)->FontName(), u"標楷體"_s);
    EXPECT_EQ(story->Range(2, 3)->FontName(), u"標楷體"_s);
    EXPECT_EQ(story->Range(0, 1)->FontName(), u"細明體"_s);
    EXPECT_EQ(story->Range(3, 4)->FontName(), u"細明體"_s);

    CharFormat format = story->Range(0, 1)->Format();
    format.bold = true;
    format.italic = true;
    format.size = 20;
    format.color = 0x0000FF; // red, as Windows writes it
    story->Range(0, 2)->SetFormat(format);
    const CharFormat read = story->Range(1, 2)->Format();
    EXPECT_TRUE(read.bold);
    EXPECT_TRUE(read.italic);
    EXPECT_EQ(read.size, 20);
    EXPECT_EQ(read.color, 0x0000FFu);
    // 丙 at index 2 lies outside [0, 2), so it keeps its old format.
    EXPECT_FALSE(story->Range(2, 3)->Format().bold);
    EXPECT_EQ(story->Range(2, 3)->FontName(), u"標楷體"_s) << "a format leaves the font as it is";
    // A range over characters of different formats reads its first one's.
    EXPECT_TRUE(story->Range(0, 3)->Format().bold);
    EXPECT_FALSE(story->Range(2, 4)->Format().bold);
    EXPECT_EQ(story->Range(0, 2)->FontName(), u"細明體"_s);
    // [2, 4) spans 丙 in 標楷體 and 丁 in 細明體, and it reads 丙's font.
    EXPECT_EQ(story->Range(2, 4)->FontName(), u"標楷體"_s);
}

TEST_P(HostContract, APictureStandsAsOneCharacterWithItsDescription)
{
    SKIP_ON_PAGES("a page takes images in place of text (ReplaceByImage), not inline pictures");
    const auto document = host->document(u"xyz"_s);
    const auto story = document->Content();
    // The picture replaces "y", the range [1, 2).
    const auto picture = document->AddPicture(*story->Range(1, 2), pictureFile());
    picture->SetAlternativeText(u"●＝木"_s);

    // The picture stands in the text as one U+FFFC object replacement character.
    EXPECT_EQ(story->Text(), u"x"_s + QChar(0xFFFC) + u"z"_s);
    const auto pictures = document->InlineShapes();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->AlternativeText(), u"●＝木"_s);
    EXPECT_EQ(pictures[0]->Range()->Start(), 1);
    EXPECT_EQ(pictures[0]->Range()->End(), 2);

    pictures[0]->Delete();
    EXPECT_TRUE(document->InlineShapes().empty());
    // Deleting the picture removes its character as well.
    EXPECT_EQ(story->Text(), u"xz"_s);
}

// A comment's edits are kept till the document writes its comments, which
// it then does as a whole: its body and its files change only then.
TEST_P(HostContract, CommentEditsReachTheDocumentWhenItWritesItsComments)
{
    SKIP_ON_PAGES("a page has no comments");
    const auto document = host->commented(u"甲乙"_s, u"丙丁\n戊"_s);
    const QString body = document->Content()->Text();
    const QString name = file(u"commented.docx"_s);
    // Saving first means Saved() starts true, so the next check can show that reading and writing
    // unedited comments leaves it true.
    document->SaveAs(name, WordOpenXmlFormat);
    document->Comments();
    document->WriteComments();
    EXPECT_TRUE(document->Saved()) << "comments read and nothing written";

    const auto comments = document->Comments();
    ASSERT_EQ(comments.size(), 1u);
    const auto comment = comments[0];
    EXPECT_EQ(comment->Type(), StoryType::Comments);
    EXPECT_EQ(comment->Text(), u"丙丁\n戊"_s);
    // Index 2 is the "\n", so [3, 4) is 戊.
    const auto last = comment->Range(3, 4);
    // Replacing 丙 with two characters grows the comment by one. `last` must then cover [4, 5) to
    // still read 戊.
    comment->Range(0, 1)->SetText(u"己庚"_s);
    comment->Range(1, 3)->SetFontName(u"標楷體"_s);
    EXPECT_EQ(last->Text(), u"戊"_s) << "a range follows an edit before it";
    last->SetText(u"辛"_s);
    EXPECT_EQ(comment->Text(), u"己庚丁\n辛"_s);
    EXPECT_THROW(document->AddPicture(*comment->Range(0, 1), pictureFile()), OfficeError) << "a comment takes no pictures";
    EXPECT_TRUE(document->Saved()) << "nothing written yet";
    const QString before = file(u"before.docx"_s);
    // This copy is taken before WriteComments, so its file holds the comment unedited, as checked
    // at the end.
    document->SaveCopyAs(before, WordOpenXmlFormat);

    document->WriteComments();
    // Writing the comments is an edit of the document, so it is no longer saved.
    EXPECT_FALSE(document->Saved());
    ASSERT_EQ(document->Comments().size(), 1u);
    EXPECT_EQ(document->Comments()[0]->Text(), u"己庚丁\n辛"_s);
    EXPECT_EQ(document->Content()->Text(), body) << "the comment keeps its place";
    document->Save();
    document->Close();
    // The document was closed above, so open reads the file written by Save.
    const auto reopened = host->open(name);
    ASSERT_EQ(reopened->Comments().size(), 1u);
    EXPECT_EQ(reopened->Comments()[0]->Text(), u"己庚丁\n辛"_s);
    ASSERT_EQ(host->open(before)->Comments().size(), 1u);
    EXPECT_EQ(host->open(before)->Comments()[0]->Text(), u"丙丁\n戊"_s);
}

// A comment's characters read in their fonts, as the body's do (the font of
// a formula decides its conversion); text written over them takes the font
// of the first character it replaces, and the comment written keeps them.
TEST_P(HostContract, ACommentsCharactersReadInTheirFontsWhichWrittenTextTakes)
{
    SKIP_ON_PAGES("a page has no comments");
    const QString kai = u"標楷體"_s;
    // The span [1, 3) puts 丁戊 in kai, while 丙 and "\n己" keep the default font.
    const auto document = host->commented(u"甲乙"_s, u"丙丁戊\n己"_s, {1, 3, kai});
    const auto comment = document->Comments().at(0);
    EXPECT_NE(comment->Range(0, 1)->FontName(), kai);
    EXPECT_EQ(comment->Range(1, 3)->FontName(), kai);
    EXPECT_EQ(comment->Range(2, 3)->Format().fontName, kai);
    EXPECT_EQ(comment->Range(3, 3)->FontName(), kai) << "an empty range reads the character before it";
    // Index 4 is 己, after the "\n" at index 3.
    EXPECT_NE(comment->Range(4, 5)->FontName(), kai);

    // Replacing 丁 at index 1 with 一二 gives "丙一二戊\n己", and both new characters are in kai.
    comment->Range(1, 2)->SetText(u"一二"_s);
    EXPECT_EQ(comment->Range(2, 3)->FontName(), kai) << "new text takes the font of the text it replaces";
    comment->Range(0, 1)->SetFontName(u"細明體"_s);
    EXPECT_EQ(comment->Range(0, 1)->FontName(), u"細明體"_s);
    document->WriteComments();

    const auto written = document->Comments().at(0);
    ASSERT_EQ(written->Text(), u"丙一二戊\n己"_s);
    // The fonts of 丙, 一, 二 and 戊, in order.
    const QStringList fonts{u"細明體"_s, kai, kai, kai};
    for (int i = 0; i < int(fonts.size()); ++i)
        EXPECT_EQ(written->Range(i, i + 1)->FontName(), fonts[i]) << i;
    // Index 5 is 己, which was never in kai.
    EXPECT_NE(written->Range(5, 6)->FontName(), kai);
}

TEST_P(HostContract, ProtectionIsSetOnce)
{
    SKIP_ON_PAGES("a page has no protection");
    const auto document = host->document(u"x"_s);
    EXPECT_EQ(document->ProtectionType(), NoProtection);
    document->Protect(AllowOnlyComments);
    EXPECT_EQ(document->ProtectionType(), AllowOnlyComments);
    // A second Protect throws, even with the same protection type.
    EXPECT_THROW(document->Protect(AllowOnlyComments), OfficeError);
}

TEST_P(HostContract, SaveAsNamesTheDocumentAndKeepsItsText)
{
    SKIP_ON_PAGES("a page is saved as HTML, not as a .docx");
    const auto document = host->document(u"甲乙"_s);
    // Inserting at 0 gives "丙甲乙", which the reopened file must hold.
    document->Content()->Range(0, 0)->SetText(u"丙"_s);
    EXPECT_FALSE(document->Saved()) << "an edit is not saved yet";
    const QString name = file(u"saved.docx"_s);
    document->SaveAs(name, WordOpenXmlFormat);
    EXPECT_TRUE(document->Saved());
    EXPECT_EQ(document->FullName(), name);
    EXPECT_EQ(document->Name(), u"saved.docx"_s);
    EXPECT_EQ(document->Path(), folder.path());
    EXPECT_EQ(document->SaveFormat(), WordOpenXmlFormat);

    // The protection is set after SaveAs, so only the later Save can carry it into the file.
    document->Protect(AllowOnlyComments);
    document->Save();
    document->Close();
    EXPECT_TRUE(document->Closed());
    const auto reopened = host->open(name);
    EXPECT_EQ(reopened->Content()->Text(), u"丙甲乙"_s);
    EXPECT_EQ(reopened->ProtectionType(), AllowOnlyComments);
    EXPECT_EQ(reopened->SaveFormat(), WordOpenXmlFormat);
}

TEST_P(HostContract, SaveAsWithoutAFormatTakesTheFormatOfTheExtension)
{
    SKIP_ON_PAGES("a page is saved as HTML whatever its extension");
    const auto document = host->document(u"甲"_s);
    // With no format given, ".doc" picks the binary format and ".docx" picks Open XML, even for
    // the same document saved twice.
    document->SaveAs(file(u"binary.doc"_s));
    EXPECT_EQ(document->SaveFormat(), WordBinaryFormat);
    document->SaveAs(file(u"open.docx"_s));
    EXPECT_EQ(document->SaveFormat(), WordOpenXmlFormat);
}

TEST_P(HostContract, ACopySavedAsLeavesTheDocumentAsItIs)
{
    SKIP_ON_PAGES("a page is saved as HTML, not as a .docx or .doc");
    const auto document = host->document(u"甲"_s);
    const QString name = file(u"first.docx"_s);
    document->SaveAs(name, WordOpenXmlFormat);
    // Inserting at 1, after 甲, makes the document unsaved before the copy is written.
    document->Content()->Range(1, 1)->SetText(u"乙"_s);
    const QString copy = file(u"copy.doc"_s);
    document->SaveCopyAs(copy, WordBinaryFormat);
    EXPECT_EQ(document->FullName(), name);
    EXPECT_EQ(document->SaveFormat(), WordOpenXmlFormat);
    EXPECT_FALSE(document->Saved());
    // The copy holds the unsaved edit, while the document keeps its name, format and unsaved
    // state.
    EXPECT_EQ(host->open(copy)->Content()->Text(), u"甲乙"_s);
}

// Documents of every kind keep a custom property in the formats their
// converted copies are written in.
TEST_P(HostContract, ACustomPropertyIsAChangeKeptInTheFile)
{
    SKIP_ON_PAGES("a page has no Word documents, workbooks or presentations");
    const QString property = u"GlyphkeepCopyOf"_s;
    const std::shared_ptr<Document> text = host->document(u"甲"_s);
    const std::shared_ptr<Document> book = host->workbook({u"甲表"_s});
    const std::shared_ptr<Document> talk = host->presentation(pictureFile());
    for (const auto &document : {text, book, talk}) {
        // A property never set reads as a null QString.
        EXPECT_EQ(document->CustomProperty(property), QString());
        document->SetCustomProperty(property, u"first.odt"_s);
        // The second set overwrites the first, and only the later value must survive saving.
        document->SetCustomProperty(property, u"報告.odt"_s);
        EXPECT_EQ(document->CustomProperty(property), u"報告.odt"_s);
        EXPECT_FALSE(document->Saved());
    }
    // A document, the host kind to reopen it with, a file name in the test's folder, and the
    // format to write it in.
    struct Kept {
        std::shared_ptr<Document> document;
        HostKind kind;
        QString name;
        QString format;
    };
    for (const Kept &kept : {Kept{text, HostKind::Word, u"open.docx"_s, WordOpenXmlFormat},
                             Kept{text, HostKind::Word, u"binary.doc"_s, WordBinaryFormat},
                             Kept{book, HostKind::Excel, u"book.xlsx"_s, ExcelOpenXmlFormat},
                             Kept{book, HostKind::Excel, u"book.xls"_s, ExcelBinaryFormat},
                             Kept{talk, HostKind::PowerPoint, u"talk.ppt"_s, PowerPointBinaryFormat}}) {
        kept.document->SaveCopyAs(file(kept.name), kept.format);
        // On the office host, the presentation is still open, so this reads a copy of its file.
        EXPECT_EQ(host->reopen(kept.kind, file(kept.name))->CustomProperty(property), u"報告.odt"_s)
            << kept.name.toStdString();
    }
}

// All three hosts, with each test name ending in the host's name.
INSTANTIATE_TEST_SUITE_P(Hosts, HostContract, contractHostsAndPages(), hostCaseName);

} // namespace
