/*
 * Tests of the Calc-backed Excel host on a live office. Each test opens a new workbook through the
 * fixture's Excel application and works on its active sheet. The tests cover cell values and
 * per-character fonts, replacing, the order FindAll returns, closing, activating a cell, and
 * saving and reopening with protection in two file formats. Some tests cast to LoDocumentCore or
 * LoWorksheet to reach the UNO model or sheet directly, either to close the model past the wrapper
 * or to write formulas the wrapper does not set.
 */
#include "FlatTextChecks.h"
#include "OfficeFixture.h"

#include "LoDocumentCore.h"
#include "LoWorksheet.h"
#include "Uno.h"
#include "office/OfficeError.h"
#include "office/Workbook.h"

#include <com/sun/star/util/XCloseable.hpp>

using namespace css;
using namespace office;

namespace {

QString text(const char16_t* value)
{
    return QString::fromUtf16(value);
}

class Calc : public OfficeFixture {
protected:
    // A new document on every call; the result is null if the document is not a Workbook.
    std::shared_ptr<Workbook> workbook()
    {
        return std::dynamic_pointer_cast<Workbook>(application(HostKind::Excel).documentOf(newDocument(HostKind::Excel)));
    }
};

TEST_F(Calc, CellsHoldTextWithFontsPerCharacter)
{
    auto book = workbook();
    auto sheet = book->ActiveSheet();
    EXPECT_TRUE(sheet->UsedRangeEmpty());
    auto cell = sheet->Range(QStringLiteral("B2"));
    cell->SetValue(text(u"木\uF6A3木"));
    // Address() returns the absolute form of the A1-style name it was given.
    EXPECT_EQ(cell->Address(), QStringLiteral("$B$2"));
    EXPECT_EQ(cell->Value(), text(u"木\uF6A3木"));
    EXPECT_FALSE(sheet->UsedRangeEmpty());
    cell->Characters()->Range(0, 1)->SetFontName(text(u"標楷體外字集三"));
    EXPECT_EQ(cell->Characters()->Range(0, 1)->FontName(), text(u"標楷體外字集三"));
    // Only the first character took the font; the third keeps its own.
    EXPECT_NE(cell->Characters()->Range(2, 3)->FontName(), text(u"標楷體外字集三"));
    // Row 0 does not exist in A1 notation, so the lookup must throw.
    EXPECT_THROW(sheet->Range(QStringLiteral("B0")), OfficeError);
}

TEST_F(Calc, CellRangesClampReadTheFirstFontAndFollowEdits)
{
    expectFlatRanges(*workbook()->ActiveSheet()->Range(QStringLiteral("C3"))->Characters());
}

TEST_F(Calc, ReplaceRewritesEveryOccurrenceAndKeepsTheRest)
{
    auto cell = workbook()->ActiveSheet()->Range(QStringLiteral("A1"));
    cell->SetValue(text(u"甲\uF6A3乙 and 甲\uF6A3乙"));
    // Both occurrences are rewritten, and the " and " between them is left as it was.
    cell->Replace(text(u"甲\uF6A3乙"), text(u"丙"));
    EXPECT_EQ(cell->Value(), text(u"丙 and 丙"));
}

TEST_F(Calc, FindAllGoesByRowsWithTheFirstCellLast)
{
    auto sheet = workbook()->ActiveSheet();
    // Four cells hold the character; D4 holds plain text and must not be found.
    for (const char* address : {"A1", "C1", "B2", "A3"})
        sheet->Range(QString::fromLatin1(address))->SetValue(text(u"x\uF6A3y"));
    sheet->Range(QStringLiteral("D4"))->SetValue(QStringLiteral("plain"));
    QStringList found;
    for (const auto& cell : sheet->FindAll(text(u"\uF6A3")))
        found << cell->Address();
    // The search starts after the first cell, A1, goes row by row, and wraps around, so A1 comes
    // last.
    EXPECT_EQ(found, (QStringList{QStringLiteral("$C$1"), QStringLiteral("$B$2"), QStringLiteral("$A$3"), QStringLiteral("$A$1")}));
    EXPECT_TRUE(sheet->FindAll(text(u"\uF6AE")).empty());
}

// Seen open once, a document is told closed by the office: closed through
// its window as Close() does, or as a model.
TEST_F(Calc, ADocumentSeenOpenIsClosedOnceItsWindowOrItsModelCloses)
{
    auto byWindow = workbook();
    EXPECT_FALSE(byWindow->Closed());
    // Asked twice, so that reading Closed() is shown not to change it.
    EXPECT_FALSE(byWindow->Closed());
    byWindow->Close();
    EXPECT_TRUE(byWindow->Closed());

    auto byModel = workbook();
    EXPECT_FALSE(byModel->Closed());
    // Closes the UNO model directly through XCloseable, bypassing Close(); the wrapper must still
    // report the document closed.
    uno::Reference<util::XCloseable>(dynamic_cast<libreoffice::LoDocumentCore&>(*byModel).model(), uno::UNO_QUERY_THROW)
        ->close(true);
    EXPECT_TRUE(byModel->Closed());
}

// A formula cell is sought in its formula, as the office's own search does,
// not in its result.
TEST_F(Calc, FindAllSeeksAFormulaCellInItsFormula)
{
    auto sheet = workbook()->ActiveSheet();
    const auto& cells = dynamic_cast<libreoffice::LoWorksheet&>(*sheet).sheet();
    // Positions are (column, row) from 0, so this is B2. Its formula text does not contain the
    // sought character, and B2 must not be found.
    cells->getCellByPosition(1, 1)->setFormula("=UNICHAR(63139)&\"x\"");
    // C3's formula holds the character literally, so C3 is the only cell found.
    cells->getCellByPosition(2, 2)->setFormula(libreoffice::toOUString(text(u"=\"a\"&\"\uF6A3\"")));
    QStringList found;
    for (const auto& cell : sheet->FindAll(text(u"\uF6A3")))
        found << cell->Address();
    EXPECT_EQ(found, QStringList{QStringLiteral("$C$3")});
}

TEST_F(Calc, ActivateMovesTheActiveCell)
{
    auto book = workbook();
    book->ActiveSheet()->Range(QStringLiteral("C4"))->Activate();
    EXPECT_EQ(book->ActiveCell()->Address(), QStringLiteral("$C$4"));
}

struct BookCase {
    const char* name;
    const char* format;
};

class CalcFiles : public Calc, public testing::WithParamInterface<BookCase> {};

TEST_P(CalcFiles, ProtectionAndFontsSurviveSaving)
{
    auto book = workbook();
    auto sheet = book->ActiveSheet();
    // Kept so that the same sheet can be looked up by name after reopening.
    const QString sheetName = sheet->Name();
    auto cell = sheet->Range(QStringLiteral("B2"));
    cell->SetValue(text(u"甲乙"));
    cell->Characters()->Range(1, 2)->SetFontName(text(u"標楷體外字集一"));
    // Protection is set before saving, so that its survival in each format can be checked.
    sheet->ProtectUserInterfaceOnly();
    EXPECT_TRUE(sheet->ProtectionMode());
    const QString name = file(QString::fromUtf8(GetParam().name));
    book->SaveAs(name);
    EXPECT_EQ(book->SaveFormat(), QString::fromLatin1(GetParam().format));
    // The workbook is closed before the same file is opened again.
    book->Close();
    auto reopened = std::dynamic_pointer_cast<Workbook>(application(HostKind::Excel).Open(name));
    ASSERT_TRUE(reopened);
    auto again = reopened->Sheet(sheetName);
    EXPECT_TRUE(again->ProtectionMode());
    auto stored = again->Range(QStringLiteral("B2"));
    EXPECT_EQ(stored->Value(), text(u"甲乙"));
    EXPECT_EQ(stored->Characters()->Range(1, 2)->FontName(), text(u"標楷體外字集一"));
    EXPECT_THROW(reopened->Sheet(QStringLiteral("no such sheet")), OfficeError);
}

// Each case is named "xlsx" if its filter name contains "2007", and "xls" otherwise.
INSTANTIATE_TEST_SUITE_P(Formats, CalcFiles,
                         testing::Values(BookCase{"book☆.xls", "MS Excel 97"}, BookCase{"book☆.xlsx", "Calc MS Excel 2007 XML"}),
                         [](const auto& info) { return std::string(info.param.format).find("2007") == std::string::npos ? "xls" : "xlsx"; });

} // namespace
