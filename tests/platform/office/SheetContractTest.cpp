// The members of an Excel host that the drivers use (the conversion of a
// workbook and its walk of cells, a symbol pasted into the active cell), held
// to one contract on the in-memory host and the headless office.
#include "ContractHosts.h"
#include "FlatTextChecks.h"
#include "StoryChecks.h"
#include "office/DocumentWalk.h"
#include "office/OfficeError.h"
#include "office/TextRange.h"

using namespace Qt::StringLiterals;
using namespace office;

namespace {

// Each instantiation runs these tests on one host from contractHosts(), which the tests reach
// through `host`.
class SheetContract : public HostContract {
protected:
    // Sheets "甲表" and "乙表"; the first holds the cells of `filled`.
    std::shared_ptr<Workbook> filledWorkbook()
    {
        // Values are written through SetValue on the first sheet only, so the second sheet stays
        // empty for the tests that search it or walk it.
        auto book = host->workbook({u"甲表"_s, u"乙表"_s});
        for (const auto& [address, text] : filled)
            book->Sheet(u"甲表"_s)->Range(QString::fromLatin1(address))->SetValue(QString::fromUtf16(text));
        return book;
    }

    // Symbols sit in A1, B1, C1 and B2, some of them twice in one cell; D4 holds plain text with
    // no symbol.
    static constexpr std::pair<const char*, const char16_t*> filled[] = {
        {"A1", u"x\uF6A3y"}, {"B1", u"\uF6A3"}, {"C1", u"\uF6A3\uF6A4"}, {"B2", u"甲\uF6A3\uF6A3"}, {"A3", u"\uF6A4"},
        {"D4", u"plain"},
    };
};

// Collects sheet names in the order given, so that sheet order compares as a single list.
QStringList namesOf(const std::vector<std::shared_ptr<Worksheet>>& sheets)
{
    QStringList names;
    for (const auto& sheet : sheets)
        names << sheet->Name();
    return names;
}

TEST_P(SheetContract, SheetsGoInOrderAndAreFoundByName)
{
    // A new workbook's active sheet is the first named sheet.
    const auto book = host->workbook({u"甲表"_s, u"乙表"_s, u"丙表"_s});
    EXPECT_EQ(namesOf(book->Worksheets()), (QStringList{u"甲表"_s, u"乙表"_s, u"丙表"_s}));
    EXPECT_EQ(book->Sheet(u"乙表"_s)->Name(), u"乙表"_s);
    EXPECT_THROW(book->Sheet(u"丁表"_s), OfficeError);
    EXPECT_EQ(book->ActiveSheet()->Name(), u"甲表"_s);
}

// An address as the drivers pass it and the cell's own address ("" when no
// cell has it).
const std::pair<const char*, const char*> addresses[] = {
    {"B2", "$B$2"}, {"$B$2", "$B$2"}, {"b2", "$B$2"}, {"AA10", "$AA$10"}, {"B$7", "$B$7"},
    {"B0", ""},     {"2B", ""},       {"", ""},       {"A1:B2", ""},
};

TEST_P(SheetContract, CellsAreFoundByTheirAddressAndActivated)
{
    const auto book = host->workbook({u"甲表"_s, u"乙表"_s});
    const auto sheet = book->ActiveSheet();
    // A nonempty expected address means the lookup must succeed. An empty one means Range throws,
    // as it does for a zero row, digits first, an empty text or a two-cell range.
    for (const auto& [address, expected] : addresses) {
        if (*expected)
            EXPECT_EQ(sheet->Range(QString::fromLatin1(address))->Address(), QString::fromLatin1(expected)) << address;
        else
            EXPECT_THROW(sheet->Range(QString::fromLatin1(address)), OfficeError) << address;
    }
    sheet->Range(u"C4"_s)->Activate();
    EXPECT_EQ(book->ActiveCell()->Address(), u"$C$4"_s);
    book->Sheet(u"乙表"_s)->Range(u"B3"_s)->Activate();
    EXPECT_EQ(book->ActiveSheet()->Name(), u"乙表"_s) << "a cell activated makes its sheet active";
    EXPECT_EQ(book->ActiveCell()->Address(), u"$B$3"_s);
    // Writing through ActiveCell reaches the same cell that the sheet returns for B3.
    book->ActiveCell()->SetValue(u"\uF6A5"_s);
    EXPECT_EQ(book->Sheet(u"乙表"_s)->Range(u"B3"_s)->Value(), u"\uF6A5"_s);
}

TEST_P(SheetContract, ValuesAreTheCellsTextsAndFillTheSheet)
{
    const auto book = host->workbook({u"甲表"_s});
    const auto sheet = book->ActiveSheet();
    // A new sheet has no used cells.
    EXPECT_TRUE(sheet->UsedRangeEmpty());
    const auto cell = sheet->Range(u"B2"_s);
    cell->SetValue(u"木\uF6A3木"_s);
    EXPECT_EQ(cell->Value(), u"木\uF6A3木"_s);
    EXPECT_EQ(cell->Characters()->Text(), u"木\uF6A3木"_s);
    EXPECT_EQ(sheet->Range(u"$B$2"_s)->Value(), u"木\uF6A3木"_s) << "one cell by either address";
    EXPECT_FALSE(sheet->UsedRangeEmpty());
    // Replacing character 1 of the three-character value through its Characters range changes the
    // cell's value as well.
    cell->Characters()->Range(1, 2)->SetText(u"林"_s);
    EXPECT_EQ(cell->Value(), u"木林木"_s) << "a value follows its characters";
    // Setting a null string empties the cell, so the sheet counts as unused again.
    cell->SetValue(QString());
    EXPECT_TRUE(sheet->UsedRangeEmpty()) << "an emptied cell holds no value";
}

// The cells holding a text, in the order of a search by rows that comes
// round to the first cell last.
const std::pair<const char16_t*, std::vector<const char*>> searches[] = {
    {u"\uF6A3", {"$B$1", "$C$1", "$B$2", "$A$1"}},
    {u"\uF6A4", {"$C$1", "$A$3"}},
    {u"\uF6AE", {}},
    {u"甲", {"$B$2"}},
    {u"plain", {"$D$4"}},
};

TEST_P(SheetContract, FindAllGoesByRowsWithTheFirstCellLast)
{
    const auto book = filledWorkbook();
    // Rows are searched left to right, so B1 and C1 come before row 2, and A1, the first cell,
    // comes last. A cell is listed once, however often it holds the text.
    for (const auto& [text, expected] : searches) {
        QStringList found;
        for (const auto& cell : book->Sheet(u"甲表"_s)->FindAll(QString::fromUtf16(text)))
            found << cell->Address();
        QStringList wanted;
        for (const char* address : expected)
            wanted << QString::fromLatin1(address);
        EXPECT_EQ(found, wanted) << QString::fromUtf16(text).toStdString();
    }
    EXPECT_TRUE(book->Sheet(u"乙表"_s)->FindAll(u"\uF6A3"_s).empty()) << "a sheet is searched alone";
    EXPECT_TRUE(book->Sheet(u"乙表"_s)->UsedRangeEmpty());
}

// What a walk of sheet cells met: each cell found with the value at its
// address in the other workbook, and each sheet done.
class CellRecord : public SheetCellVisitor {
public:
    // cells[0] comes from the first workbook passed to the walk and cells[1] from the second, so
    // each entry pairs the copy's address with the source's value. The method always returns true.
    bool cell(const CellsInStep& cells) override
    {
        met << cells[0]->Address() + u'=' + cells[1]->Value();
        return true;
    }
    void sheetDone(Worksheet& sheet) override { met << u"done "_s + sheet.Name(); }

    QStringList met;
};

TEST_P(SheetContract, TheWalkMeetsTheCellsOfEachSymbolInTurnAndEndsEachSheet)
{
    const auto copy = filledWorkbook();
    const auto source = filledWorkbook();
    // Only the source's B2 differs, so its entry in the record shows which workbook each value
    // came from.
    source->Sheet(u"甲表"_s)->Range(u"B2"_s)->SetValue(u"source"_s);
    const QChar sought[] = {QChar(0xF6A3), QChar(0xF6A4)};
    CellRecord record;
    // The cells of each symbol come in turn, one symbol after the other, and C1 is met twice
    // because it holds both symbols. Each sheet then ends with sheetDone, the empty second sheet
    // included.
    EXPECT_TRUE(walkSheetCells({copy.get(), source.get()}, sought, record));
    EXPECT_EQ(record.met, (QStringList{u"$C$1=\uF6A3\uF6A4"_s, u"$B$2=source"_s, u"$A$1=x\uF6A3y"_s, u"$B$1=\uF6A3"_s,
                                       u"$A$3=\uF6A4"_s, u"$C$1=\uF6A3\uF6A4"_s, u"done 甲表"_s, u"done 乙表"_s}));
}

TEST_P(SheetContract, CellTextsHoldRangesAndFontsPerCharacter)
{
    const auto sheet = host->workbook({u"甲表"_s})->ActiveSheet();
    // The shared story checks run on a cell's character range just as they do on other stories.
    expectFlatRanges(*sheet->Range(u"C3"_s)->Characters());
    expectWrittenFonts(*sheet->Range(u"D5"_s)->Characters());
}

TEST_P(SheetContract, ACellTextWrittenAfterItsFontIsReadTakesTheFirstReplacedCharactersFormat)
{
    expectWrittenAfterTheFontIsRead(*host->workbook({u"甲表"_s})->ActiveSheet()->Range(u"D5"_s)->Characters());
}

TEST_P(SheetContract, CellTextsMoveAndFollowEditsAsEveryStory)
{
    const auto sheet = host->workbook({u"甲表"_s})->ActiveSheet();
    // Each check asks for a fresh story through this callback, which refills B2 with the given
    // text and returns its characters.
    const StoryOf cellHolding = [&](const QString& text) {
        const auto cell = sheet->Range(u"B2"_s);
        cell->SetValue(text);
        return cell->Characters();
    };
    expectRangesMoveByCounts(cellHolding);
    expectRangesFollowEdits(cellHolding);
    expectParagraphs(cellHolding);
}

TEST_P(SheetContract, ProtectionIsPerSheetAndMayBeSetAgain)
{
    const auto book = host->workbook({u"甲表"_s, u"乙表"_s});
    const auto sheet = book->Sheet(u"甲表"_s);
    EXPECT_FALSE(sheet->ProtectionMode());
    sheet->ProtectUserInterfaceOnly();
    EXPECT_TRUE(sheet->ProtectionMode());
    EXPECT_TRUE(book->ActiveSheet()->ProtectionMode());
    EXPECT_FALSE(book->Sheet(u"乙表"_s)->ProtectionMode());
    EXPECT_NO_THROW(sheet->ProtectUserInterfaceOnly()) << "a copy's sheets are protected whether they were or not";
    EXPECT_TRUE(sheet->ProtectionMode());
}

// A workbook saved under a name, with the filter its extension stands for.
struct BookFile {
    const char* name;
    const char* filter;
};

// Each file extension saves with the filter that the host then reports as SaveFormat.
const BookFile bookFiles[] = {
    {"book.xlsx", "Calc MS Excel 2007 XML"},
    {"book.ods", "calc8"},
};

// As a conversion goes: the workbook saved, a copy of it saved in its format
// and opened, a value written there in a font, its sheets protected, the copy
// saved; then both opened again.
TEST_P(SheetContract, SavedWorkbooksAndTheirCopiesKeepCellsFontsAndProtection)
{
    const QString kai = u"標楷體外字集一"_s;
    for (const BookFile& format : bookFiles) {
        const QString filter = QString::fromLatin1(format.filter);
        const QString name = file(QString::fromLatin1(format.name));
        const QString copyName = file(u"☆"_s + QString::fromLatin1(format.name));
        const auto book = filledWorkbook();
        // Changing the font marks the workbook unsaved, which SaveAs clears.
        book->Sheet(u"甲表"_s)->Range(u"B2"_s)->Characters()->Range(1, 2)->SetFontName(kai);
        EXPECT_FALSE(book->Saved()) << format.name;
        book->SaveAs(name);
        EXPECT_TRUE(book->Saved()) << format.name;
        EXPECT_EQ(book->FullName(), name) << format.name;
        EXPECT_EQ(book->SaveFormat(), filter) << format.name;

        // The copy is saved in the book's own format while the book keeps its own name. The copy
        // is then reopened as a separate workbook.
        book->SaveCopyAs(copyName, book->SaveFormat());
        EXPECT_EQ(book->FullName(), name) << format.name;
        const auto copy = std::dynamic_pointer_cast<Workbook>(host->reopen(HostKind::Excel, copyName));
        ASSERT_TRUE(copy) << format.name;
        EXPECT_EQ(copy->SaveFormat(), filter) << format.name;
        EXPECT_EQ(namesOf(copy->Worksheets()), (QStringList{u"甲表"_s, u"乙表"_s})) << format.name;
        const auto copied = copy->Sheet(u"甲表"_s)->Range(u"B2"_s);
        EXPECT_EQ(copied->Value(), u"甲\uF6A3\uF6A3"_s) << format.name;
        EXPECT_EQ(copied->Characters()->Range(1, 2)->FontName(), kai) << format.name;
        // Characters 1 to 3 are the two symbols after the first character. Writing one character
        // over them makes the value "甲乙".
        const auto written = copied->Characters()->Range(1, 3);
        written->SetText(u"乙"_s);
        written->SetFontName(kai);
        // Every sheet of the copy is protected before the copy is saved in place with Save.
        for (const auto& sheet : copy->Worksheets())
            sheet->ProtectUserInterfaceOnly();
        EXPECT_FALSE(copy->Saved()) << format.name;
        copy->Save();
        EXPECT_TRUE(copy->Saved()) << format.name;
        copy->Close();
        book->Close();

        // Reopened, the copy keeps its written text, font and protection. The source file keeps
        // its four symbol cells and no protection.
        const auto again = std::dynamic_pointer_cast<Workbook>(host->reopen(HostKind::Excel, copyName));
        ASSERT_TRUE(again) << format.name;
        EXPECT_TRUE(again->Sheet(u"乙表"_s)->ProtectionMode()) << format.name;
        const auto stored = again->Sheet(u"甲表"_s)->Range(u"B2"_s);
        EXPECT_EQ(stored->Value(), u"甲乙"_s) << format.name;
        EXPECT_EQ(stored->Characters()->Range(1, 2)->FontName(), kai) << format.name;
        const auto source = std::dynamic_pointer_cast<Workbook>(host->reopen(HostKind::Excel, name));
        ASSERT_TRUE(source) << format.name;
        EXPECT_FALSE(source->Sheet(u"甲表"_s)->ProtectionMode()) << format.name;
        EXPECT_EQ(source->Sheet(u"甲表"_s)->FindAll(u"\uF6A3"_s).size(), 4u) << format.name;
        again->Close();
        source->Close();
    }
}

// Runs every test above once for each host that contractHosts() yields, with each case named by
// hostCaseName.
INSTANTIATE_TEST_SUITE_P(Hosts, SheetContract, contractHosts(), hostCaseName);

} // namespace
