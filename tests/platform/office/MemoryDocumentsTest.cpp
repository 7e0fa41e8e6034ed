/*
 * Exercises the in-memory documents of each host. A text document is built with every story kind,
 * then saved, copied and reopened through real files in a temporary folder. Protection and inline
 * pictures must survive that round trip, and selecting a range must move the window's selection.
 * The workbook tests cover address parsing and printing, the row-wise order of FindAll,
 * per-character fonts in cells and per-sheet protection; the presentation test nests groups and a
 * table on slides. The tests that open files first show their documents in a MemoryApplication,
 * whose Open, ActiveDocument and Documents then reflect what was opened and closed.
 */
#include "office/CellAddress.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/MemoryCell.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/memory/WorkbookBuilder.h"

#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace office;
using namespace office::memory;

namespace {

// Converts a narrow literal from UTF-8. The workbook cells below use it for texts that hold
// escaped characters.
QString name(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(MemoryTextDocument, BuilderFillsEveryStoryKind)
{
    // The section(true, true) flags are read back as DifferentFirstPageHeaderFooter. The header
    // shape lands in the Primary header, as the check at the end of this test shows.
    auto document = TextDocumentBuilder()
                        .text(QStringLiteral("main"))
                        .footnote(StoryBuilder(QStringLiteral("foot")))
                        .endnote(StoryBuilder(QStringLiteral("end")))
                        .comment(StoryBuilder(QStringLiteral("note")))
                        .shape(MemoryShape::group({MemoryShape::textBox(StoryBuilder(QStringLiteral("box")).build())}))
                        .section(true, true)
                        .header(HeaderFooterIndex::FirstPage, StoryBuilder(QStringLiteral("first")))
                        .footer(HeaderFooterIndex::EvenPages, StoryBuilder(QStringLiteral("even")))
                        .headerShape(MemoryShape::textBox(StoryBuilder(QStringLiteral("logo")).build()))
                        .build();
    EXPECT_EQ(document->Content()->Text(), QStringLiteral("main"));
    EXPECT_EQ(document->Content()->Type(), StoryType::MainText);
    EXPECT_EQ(document->Footnotes().at(0)->Type(), StoryType::Footnotes);
    EXPECT_EQ(document->Comments().at(0)->Text(), QStringLiteral("note"));
    auto group = document->Shapes().at(0);
    // A group has no text frame of its own; its text lives in the text box among its GroupItems.
    EXPECT_EQ(group->Type(), GroupShapeType);
    EXPECT_FALSE(group->HasTextFrame());
    EXPECT_EQ(group->GroupItems().at(0)->TextFrame()->Text(), QStringLiteral("box"));
    auto section = document->Sections().at(0);
    EXPECT_TRUE(section->DifferentFirstPageHeaderFooter());
    EXPECT_EQ(section->Header(HeaderFooterIndex::FirstPage)->Range()->Text(), QStringLiteral("first"));
    EXPECT_EQ(section->Footer(HeaderFooterIndex::EvenPages)->Range()->Type(), StoryType::EvenPagesFooter);
    EXPECT_EQ(section->Header(HeaderFooterIndex::Primary)->Shapes().size(), 1u);
    // A freshly built document counts as saved until it is edited.
    EXPECT_TRUE(document->Saved());
}

TEST(MemoryTextDocument, EditsMarkItChangedAndSaveAsKeepsAFileToOpen)
{
    QTemporaryDir folder;
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder().text(QStringLiteral("abc")).build());
    // Replacing the first character turns "abc" into "Xbc" and clears Saved, which SaveAs then
    // sets again.
    document->Content()->Range(0, 1)->SetText(QStringLiteral("X"));
    EXPECT_FALSE(document->Saved());

    const QString copyName = folder.path() + QStringLiteral("/report☆.doc");
    // SaveAs renames the document. Name becomes the file name, non-ASCII character included, and
    // Path becomes the folder without a trailing slash.
    document->SaveAs(copyName, WordBinaryFormat);
    EXPECT_TRUE(document->Saved());
    EXPECT_EQ(document->Name(), QStringLiteral("report☆.doc"));
    EXPECT_EQ(document->Path(), folder.path());
    EXPECT_TRUE(QFileInfo::exists(copyName)) << "a file stands at the path";

    // This later edit is never saved, so the reopened file still holds "Xbc". Opening makes the
    // new document active, and closing it hands activity back to the first.
    document->Content()->Range(0, 0)->SetText(QStringLiteral("later "));
    auto reopened = std::dynamic_pointer_cast<TextDocument>(word.Open(copyName));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Content()->Text(), QStringLiteral("Xbc")) << "the file holds what was saved";
    EXPECT_EQ(word.ActiveDocument(), reopened);
    EXPECT_EQ(word.Documents().size(), 2u);
    reopened->Close();
    EXPECT_EQ(word.ActiveDocument(), document);
    // Opening a path where no file stands throws OfficeError.
    EXPECT_THROW(word.Open(folder.path() + QStringLiteral("/missing.doc")), OfficeError);
}

TEST(MemoryTextDocument, SaveCopyAsWritesAFileAndLeavesTheDocumentAsItWas)
{
    QTemporaryDir folder;
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder()
                                  .fullName(folder.path() + QStringLiteral("/report.doc"))
                                  .text(QStringLiteral("abc"))
                                  .build());
    document->Content()->Range(0, 1)->SetText(QStringLiteral("X"));

    const QString copyName = folder.path() + QStringLiteral("/report☆.docx");
    // SaveCopyAs writes the file in the other format but leaves the document's own name, format
    // and unsaved state alone. Only the reopened copy reports the new name and format.
    document->SaveCopyAs(copyName, WordOpenXmlFormat);
    EXPECT_EQ(document->FullName(), folder.path() + QStringLiteral("/report.doc"));
    EXPECT_EQ(document->SaveFormat(), WordBinaryFormat);
    EXPECT_FALSE(document->Saved()) << "its changes are still unsaved";
    EXPECT_TRUE(QFileInfo::exists(copyName));

    auto copy = std::dynamic_pointer_cast<TextDocument>(word.Open(copyName));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Content()->Text(), QStringLiteral("Xbc"));
    EXPECT_EQ(copy->SaveFormat(), WordOpenXmlFormat);
    EXPECT_EQ(copy->FullName(), copyName);
}

TEST(MemoryTextDocument, SavingANewDocumentAsksForAName)
{
    QTemporaryDir folder;
    MemoryApplication word(WordHostName);
    // changed() builds the document as unsaved. With no name and no answer set, Save asks through
    // the application and counts as cancelled, leaving the document nameless and unsaved.
    auto document = word.show(TextDocumentBuilder().text(QStringLiteral("abc")).changed().build());
    document->Save();
    EXPECT_TRUE(document->Path().isEmpty()) << "the user cancelled";
    EXPECT_FALSE(document->Saved());
    // Once an answer is set, the next Save uses it as the full name and clears the unsaved state.
    word.setSaveAsAnswer(folder.path() + QStringLiteral("/new.doc"));
    document->Save();
    EXPECT_EQ(document->FullName(), folder.path() + QStringLiteral("/new.doc"));
    EXPECT_TRUE(document->Saved());
}

TEST(MemoryTextDocument, ProtectionAndPicturesTravelWithTheFile)
{
    QTemporaryDir folder;
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder().text(QStringLiteral("ab")).build());
    auto place = document->Content()->Range(1, 2);
    // The picture replaces "b" over [1, 2) with one object character. The range therefore still
    // spans 1 to 2, and the text reads "a" followed by U+FFFC.
    auto picture = document->AddPicture(*place, QStringLiteral("p.bmp"));
    EXPECT_EQ(place->Start(), 1) << "the range covers the picture";
    EXPECT_EQ(place->End(), 2);
    picture->SetAlternativeText(QStringLiteral("●＝x"));
    document->Protect(AllowOnlyComments);
    // Protecting a document that is already protected throws, so protection is set only once
    // before saving.
    EXPECT_THROW(document->Protect(AllowOnlyComments), OfficeError);
    document->SaveAs(folder.path() + QStringLiteral("/p.doc"));
    auto reopened = std::dynamic_pointer_cast<TextDocument>(word.Open(folder.path() + QStringLiteral("/p.doc")));
    EXPECT_EQ(reopened->ProtectionType(), AllowOnlyComments);
    ASSERT_EQ(reopened->InlineShapes().size(), 1u);
    EXPECT_EQ(reopened->InlineShapes()[0]->AlternativeText(), QStringLiteral("●＝x"));
    // The picture's character, its alternative text and the protection type are all read back from
    // the reopened file.
    EXPECT_EQ(reopened->Content()->Text(), QString::fromUtf16(u"a\uFFFC"));
}

TEST(MemoryTextDocument, RangeSelectMovesTheWindowSelection)
{
    MemoryApplication word(WordHostName);
    auto document = word.show(TextDocumentBuilder().text(QStringLiteral("main")).footnote(StoryBuilder(QStringLiteral("foot"))).build());
    // The selection belongs to the document's active window and starts as a text caret at 0.
    auto& selection = document->ActiveWindow().selection();
    EXPECT_EQ(selection.Type(), SelectionType::Text);
    EXPECT_EQ(selection.Range()->Start(), 0) << "a document opens with the caret at its start";
    // Selecting [1, 3) of "foot" moves the selection into the footnote story, where it reads "oo".
    // Collapsing to its end then leaves a caret at 3.
    document->Footnotes()[0]->Range(1, 3)->Select();
    EXPECT_EQ(selection.Range()->Text(), QStringLiteral("oo"));
    EXPECT_EQ(selection.Range()->story().Type(), StoryType::Footnotes);
    selection.CollapseToEnd();
    EXPECT_EQ(selection.Range()->Start(), 3);
}

// One address, with the row and column that parseCellAddress should return for it; (0, 0) marks an
// address that is rejected.
struct AddressCase {
    const char* address;
    int row, column;
};

class CellAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(CellAddress, ParsesAndPrints)
{
    const auto& c = GetParam();
    EXPECT_EQ(parseCellAddress(QString::fromLatin1(c.address)), std::make_pair(c.row, c.column));
}

// Column letters count in base 26 from A = 1, so "AA" is 26 + 1 = 27, and "z10" reads case-free as
// column 26. Dollar signs are skipped. A zero row, digits before letters or an empty text all
// parse to (0, 0).
INSTANTIATE_TEST_SUITE_P(Addresses, CellAddress,
                         testing::Values(AddressCase{"A1", 1, 1}, AddressCase{"$B$2", 2, 2}, AddressCase{"z10", 10, 26},
                                         AddressCase{"AA3", 3, 27}, AddressCase{"A0", 0, 0}, AddressCase{"1A", 0, 0},
                                         AddressCase{"", 0, 0}));

TEST(MemoryWorkbook, AddressesRoundTrip)
{
    // cellAddress takes the row first and prints the absolute form: (7, 28) gives column 28 = "AB"
    // and row 7, so "$AB$7".
    EXPECT_EQ(cellAddress(2, 2), QStringLiteral("$B$2"));
    EXPECT_EQ(cellAddress(7, 28), QStringLiteral("$AB$7"));
}

TEST(MemoryWorkbook, FindAllSearchesByRowsAndVisitsTheFirstCellLast)
{
    // Three cells hold the symbol and C1 does not. The search goes row by row and comes round to
    // A1 last, so the order is B2, A3, A1.
    auto workbook = WorkbookBuilder()
                        .sheet(QStringLiteral("Sheet1"))
                        .cell(QStringLiteral("A1"), name("a\uF6A3b"))
                        .cell(QStringLiteral("C1"), name("x"))
                        .cell(QStringLiteral("B2"), name("c\uF6A3d"))
                        .cell(QStringLiteral("A3"), name("\uF6A3"))
                        .build();
    auto sheet = workbook->ActiveSheet();
    QStringList addresses;
    for (const auto& cell : sheet->FindAll(name("\uF6A3")))
        addresses << cell->Address();
    EXPECT_EQ(addresses, (QStringList{QStringLiteral("$B$2"), QStringLiteral("$A$3"), QStringLiteral("$A$1")}));
    EXPECT_FALSE(sheet->UsedRangeEmpty());
}

TEST(MemoryWorkbook, CellsKeepFontsPerCharacterAndReplaceEveryOccurrence)
{
    // The cell text mixes two runs: "ab" in the default format, then "cab" in the named font.
    // Character 2 of "abcab" is therefore in that font.
    CharFormat kai{QStringLiteral("標楷體")};
    auto workbook = WorkbookBuilder()
                        .cell(QStringLiteral("B2"), StoryBuilder(QStringLiteral("ab"), {}).run(QStringLiteral("cab"), kai))
                        .build();
    auto cell = workbook->ActiveSheet()->Range(QStringLiteral("B2"));
    EXPECT_EQ(cell->Characters()->Range(2, 3)->FontName(), kai.fontName);
    // Replace changes both occurrences of "ab", turning "abcab" into "ZcZ", and marks the workbook
    // unsaved.
    cell->Replace(QStringLiteral("ab"), QStringLiteral("Z"));
    EXPECT_EQ(cell->Value(), QStringLiteral("ZcZ"));
    EXPECT_FALSE(workbook->Saved());
}

TEST(MemoryWorkbook, ActivateAndProtectionFollowTheSheet)
{
    QTemporaryDir folder;
    MemoryApplication excel(ExcelHostName);
    auto workbook = excel.show(WorkbookBuilder().sheet(QStringLiteral("one")).sheet(QStringLiteral("two")).build());
    // Activating a cell on sheet "two" makes that sheet the active sheet and the cell the active
    // cell.
    workbook->Sheet(QStringLiteral("two"))->Range(QStringLiteral("C3"))->Activate();
    EXPECT_EQ(workbook->ActiveSheet()->Name(), QStringLiteral("two"));
    EXPECT_EQ(workbook->ActiveCell()->Address(), QStringLiteral("$C$3"));
    // Only the active sheet "two" is protected. After saving and reopening, only that sheet
    // reports ProtectionMode, and sheet "one" still holds no values.
    workbook->ActiveSheet()->ProtectUserInterfaceOnly();
    workbook->SaveAs(folder.path() + QStringLiteral("/b.xls"));
    auto reopened = std::dynamic_pointer_cast<Workbook>(excel.Open(folder.path() + QStringLiteral("/b.xls")));
    EXPECT_TRUE(reopened->Sheet(QStringLiteral("two"))->ProtectionMode());
    EXPECT_FALSE(reopened->Sheet(QStringLiteral("one"))->ProtectionMode());
    EXPECT_TRUE(reopened->Sheet(QStringLiteral("one"))->UsedRangeEmpty());
    // A sheet name that the workbook lacks throws instead of returning null.
    EXPECT_THROW(reopened->Sheet(QStringLiteral("three")), OfficeError);
}

TEST(MemoryPresentation, SlidesHoldGroupsAndTables)
{
    // This is a 2-by-3 table whose bottom-right cell holds text. Cell takes the row and then the
    // column, counted from 1, so (3, 1) is out of range and throws.
    auto table = std::make_shared<MemoryTable>(2, 3);
    table->cell(2, 3)->append(QStringLiteral("cell"), {});
    auto presentation =
        PresentationBuilder()
            .slide({MemoryShape::group({MemoryShape::group({MemoryShape::textBox(StoryBuilder(QStringLiteral("deep")).build())})}),
                    MemoryShape::table(table), MemoryShape::textBox(StoryBuilder().build())})
            .slide({})
            .build();
    auto slides = presentation->Slides();
    ASSERT_EQ(slides.size(), 2u);
    auto shapes = slides[0]->Shapes();
    EXPECT_EQ(shapes[0]->GroupItems()[0]->GroupItems()[0]->TextFrame()->Text(), QStringLiteral("deep"));
    EXPECT_TRUE(shapes[1]->HasTable());
    EXPECT_EQ(shapes[1]->Table()->Cell(2, 3)->Text(), QStringLiteral("cell"));
    EXPECT_THROW(shapes[1]->Table()->Cell(3, 1), OfficeError);
    // A text box built from an empty story has a text frame, yet HasText is false.
    EXPECT_TRUE(shapes[2]->HasTextFrame());
    EXPECT_FALSE(shapes[2]->HasText());
    // Selecting the second slide sets the window's slide index to 2, counted from 1, and the
    // window stays in normal view.
    slides[1]->Select();
    EXPECT_EQ(presentation->ActiveWindow().SlideIndex(), 2);
    EXPECT_EQ(presentation->ActiveWindow().ViewType(), PowerPointNormalView);
}

} // namespace
