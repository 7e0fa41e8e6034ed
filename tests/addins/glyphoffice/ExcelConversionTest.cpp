/*
 * Tests ExcelAddin's ConvertExpToGlyph against an in-memory application whose workbooks come from
 * WorkbookBuilder, and then inspects the copy, the source, the status bar and the message boxes. A
 * successful run leaves the source open and makes a copy beside it, with ☆ before the extension,
 * which becomes the active workbook. Formulas are converted in the copy's cells, and only their
 * write-back text reaches the source. The copy's sheets end protected and both books end saved.
 * ScriptedChooser stands in for the candidate dialog: answer() queues replies, onAsk runs while
 * the dialog is shown, and asked records each question; with no reply queued, the dialog counts as
 * closed.
 */
#include "ConversionFixture.h"
#include "MissingLogFile.h"
#include "glyphoffice/ExcelAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/HostTable.h"
#include "office/TextRange.h"
#include "office/Workbook.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/WorkbookBuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace office;
using namespace office::memory;
using namespace sym;
using namespace formulas;

namespace {

// Each test gets fresh folders, a temporary documents directory and a new application. excel is
// declared last because environment() hands out lambdas that capture this and read programFolder,
// folders and chooser. folders must come before programFolder, which is initialised from it.
class ExcelCommand : public testing::Test {
protected:
    ConversionEnvironment environment()
    {
        // The lambdas read the members when the addin calls them, not when the environment is
        // built, so a test that reassigns programFolder before convert() is seen by the run. No
        // renderer is given here, unlike the page fixture.
        return {[this] { return programFolder; }, [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, {}};
    }

    // Giving the book a full name in the documents folder is what lets the tests expect the copy
    // at documents/book☆.xls; a book shown without such a name is the unsaved-workbook case.
    std::shared_ptr<MemoryWorkbook> open(WorkbookBuilder builder, const QString &name = u"book.xls"_s)
    {
        return app.show(builder.fullName(documents.path() + u'/' + name).build());
    }
    std::shared_ptr<Workbook> active() { return app.Active<Workbook>(); }
    QString value(Workbook &book, const QString &address, const QString &sheet = u"Sheet1"_s)
    {
        // The sheet defaults to Sheet1, so the other sheets of the first test must be named
        // explicitly.
        return book.Sheet(sheet)->Range(address)->Value();
    }
    QString fontAt(Workbook &book, const QString &address, int at)
    {
        // Reads the font of the single UTF-16 unit at index at. In the first test, index 1 of A1
        // is the character after "a" and index 3 is the one after the blank.
        return book.Sheet(u"Sheet1"_s)->Range(address)->Characters()->Range(at, at + 1)->FontName();
    }
    // Runs the command on whichever workbook the application has active, which after a run is the
    // copy.
    void convert() { excel.ConvertExpToGlyph(app); }

    ConversionFolders folders;
    std::optional<std::filesystem::path> programFolder = folders.programFolder();
    QTemporaryDir documents;
    ScriptedChooser chooser;
    MemoryApplication app{ExcelHostName};
    // The Excel driver's candidateStep decides how the dialog step is taken for this host.
    ExcelAddin excel{environment(), glyphoffice::driverOf(office::HostKind::Excel).candidateStep};
};

TEST_F(ExcelCommand, CellsAreConvertedInTheCopyAndWrittenBackInTheSource)
{
    // Three sheets, the last one empty. changed() leaves the source unsaved, so Saved() being true
    // afterwards shows that the run saved it.
    auto source = open(WorkbookBuilder()
                           .sheet(u"Sheet1"_s)
                           .cell(u"A1"_s, StoryBuilder(u"a"_s + extension + u" "_s + tree, fontNamed(u"新細明體"_s)))
                           .cell(u"B2"_s, u"plain"_s)
                           .sheet(u"表二"_s)
                           .cell(u"C3"_s, tree + u" "_s + tree)
                           .sheet(u"Empty"_s)
                           .changed());
    convert();

    const auto copy = active();
    // The active workbook must be a new one, the copy, and not the source that was active before.
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->FullName(), documents.path() + u"/book☆.xls"_s);
    // In the copy, the extension code becomes U+E000 and the tree formula becomes 林.
    EXPECT_EQ(value(*copy, u"A1"_s), u"a"_s + pua(0xE000) + u" 林"_s);
    // Index 1, the private-use character, takes the extension font derived from the cell's 新細明體,
    // while index 3, 林, keeps the base font.
    EXPECT_EQ(fontAt(*copy, u"A1"_s, 1), u"細明體外字集一"_s);
    EXPECT_EQ(fontAt(*copy, u"A1"_s, 3), u"新細明體"_s);
    EXPECT_EQ(value(*copy, u"C3"_s, u"表二"_s), u"林 林"_s) << "two formulas in a cell, left to right";
    // The source keeps the extension code as it was and gets only the tree formula replaced,
    // because an extension match has empty write-back text.
    EXPECT_EQ(value(*source, u"A1"_s), u"a"_s + extension + u" 林"_s);
    EXPECT_EQ(value(*source, u"C3"_s, u"表二"_s), u"林 林"_s);

    for (const auto &sheet : copy->Worksheets())
        EXPECT_TRUE(sheet->ProtectionMode()) << sheet->Name().toStdString() << ", an empty sheet too";
    for (const auto &sheet : source->Worksheets())
        EXPECT_FALSE(sheet->ProtectionMode());
    EXPECT_TRUE(copy->Saved());
    EXPECT_TRUE(source->Saved());
    // After the run, screen updating is back on, the wait cursor is off, the completion text is in
    // the status bar and no message box was shown.
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(app.waitCursor());
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢"_s);
    EXPECT_TRUE(app.messages().empty());
    // The saved file is read back from the application's file store to show that protection and
    // content were in place before saving and that the binary format was kept.
    const auto saved = std::dynamic_pointer_cast<Workbook>(app.files().content(copy->FullName()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(value(*saved, u"C3"_s, u"表二"_s), u"林 林"_s);
    EXPECT_TRUE(saved->Sheet(u"Empty"_s)->ProtectionMode());
    EXPECT_EQ(saved->SaveFormat(), ExcelBinaryFormat);
}

TEST_F(ExcelCommand, TheFontGoesOnTheFirstWrittenCharacterOnly)
{
    auto source = open(WorkbookBuilder().cell(u"A1"_s, StoryBuilder(twoCodes + u"x"_s, fontNamed(u"標楷體"_s))));
    convert();
    const auto copy = active();
    // Both codes become consecutive private-use characters, and x stays plain.
    EXPECT_EQ(value(*copy, u"A1"_s), pua(0xE000) + pua(0xE001) + u"x"_s);
    EXPECT_EQ(fontAt(*copy, u"A1"_s, 0), u"標楷體外字集一"_s);
    // Index 1 holds the second private-use character, yet it keeps 標楷體: only index 0 gets the
    // extension font.
    EXPECT_EQ(fontAt(*copy, u"A1"_s, 1), u"標楷體"_s);
}

TEST_F(ExcelCommand, TheWriteBackReplacesTheFormulaAtItsOwnPlaceOnly)
{
    // The same text stands at the start of a longer formula, which is missing.
    const QString longer = tree + J2 + u"口"_s;
    auto source = open(WorkbookBuilder().cell(u"A1"_s, tree + u" "_s + longer));
    convert();
    // Only the first occurrence is replaced, at its own position; the longer formula that starts
    // with the same text stays whole in both books.
    EXPECT_EQ(value(*source, u"A1"_s), u"林 "_s + longer);
    EXPECT_EQ(value(*active(), u"A1"_s), u"林 "_s + longer);
}

TEST_F(ExcelCommand, ALineBreakInACellEndsFormulasAndBrackets)
{
    // A3 has an Open bracket with no break and no Close after it, so everything after it is left,
    // tree formula included.
    auto source = open(WorkbookBuilder()
                           .cell(u"A1"_s, tree + J1 + u"\n"_s + tree)
                           .cell(u"A2"_s, Open + u"口\n口"_s + Close + u" "_s + tree + u"\n"_s + tree)
                           .cell(u"A3"_s, Open + u"口口 "_s + tree));
    convert();
    const auto copy = active();
    EXPECT_EQ(value(*copy, u"A1"_s), u"林\n林"_s) << "the formula ends before the break";
    EXPECT_EQ(value(*source, u"A1"_s), u"林\n林"_s);
    EXPECT_EQ(value(*copy, u"A2"_s), Open + u"口\n口"_s + Close + u" 林\n林"_s)
        << "an unclosed bracket leaves the rest of its line";
    EXPECT_EQ(value(*copy, u"A3"_s), Open + u"口口 "_s + tree) << "and the rest of the cell after the last line";
}

TEST_F(ExcelCommand, TheFirstCellFoundIsConvertedLast)
{
    auto source = open(WorkbookBuilder()
                           .cell(u"A1"_s, sequence)
                           .cell(u"B1"_s, sequence)
                           .cell(u"A2"_s, sequence)
                           .cell(u"C3"_s, sequence));
    QStringList asked;
    // asked records the active cell's address at each question; the checks show the cell is
    // displayed with screen updating on and the wait cursor off while the dialog waits.
    chooser.onAsk = [&] {
        asked << active()->ActiveCell()->Address();
        EXPECT_TRUE(app.ScreenUpdating()) << "the cell is shown";
        EXPECT_FALSE(app.waitCursor());
    };
    // One reply per cell; candidate index 1 is 唱, the second row of the sequence as the resolver
    // test lists them.
    for (int i = 0; i < 4; ++i)
        chooser.answer({CandidateChoice::Kind::Candidate, 1});
    convert();
    // The exact order in which the addin visits the four cells is checked, not the order in which
    // they were built.
    EXPECT_EQ(asked, (QStringList{u"$A$2"_s, u"$C$3"_s, u"$A$1"_s, u"$B$1"_s}));
    for (const QString &address : {u"A1"_s, u"B1"_s, u"A2"_s, u"C3"_s}) {
        EXPECT_EQ(value(*active(), address), u"唱"_s);
        EXPECT_EQ(value(*source, address), u"唱"_s);
    }
}

TEST_F(ExcelCommand, ACellIsVisitedOncePerSymbolItHolds)
{
    auto source = open(WorkbookBuilder().cell(u"B2"_s, sequence + u" "_s + missing + u" "_s + missing));
    convert(); // the dialog is closed each time
    EXPECT_EQ(chooser.asked.size(), 2u) << "once for U+F6A4, once for U+F6A5";
    // The sequence was asked about and not logged because the dialog was closed; the missing
    // formula appears twice and is logged once.
    const auto entries = missinglog::readEntries(folders.logFile());
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, QStringList{missing});
    // Nothing in the cell is written.
    EXPECT_EQ(value(*active(), u"B2"_s), sequence + u" "_s + missing + u" "_s + missing);
}

TEST_F(ExcelCommand, FormulasThatCannotBeConvertedAreLeftAndCounted)
{
    auto source = open(WorkbookBuilder().cell(u"A1"_s, nullCode + u" "_s + tree));
    convert();
    // A formula that fails in the resolver, such as one with a null code, is left in the cell, and
    // the status bar reports the count 1.
    EXPECT_EQ(value(*active(), u"A1"_s), nullCode + u" 林"_s);
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢，1 個構字式無法轉換"_s);
}

// name becomes the test's suffix; open chooses whether any workbook is shown; protect applies
// builder.protect() to it.
struct Refusal {
    const char *name;
    bool protect;
    bool open;
};

class ExcelRefusal : public ExcelCommand, public testing::WithParamInterface<Refusal> {};

TEST_P(ExcelRefusal, ShowsTheProtectionMessage)
{
    // The NoWorkbook case opens nothing, so the command runs with no active workbook and must
    // still answer with the same message.
    if (GetParam().open) {
        WorkbookBuilder builder;
        builder.cell(u"A1"_s, tree);
        if (GetParam().protect)
            builder.protect();
        open(builder);
    }
    convert();
    // Both cases show exactly one message with the same text and title.
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, u"請回到原始文件或解除文件保護後，再轉換構字式"_s);
    EXPECT_EQ(app.messages()[0].title, u"構字式轉成字形"_s);
    // At most the one opened book is present, so no copy was made.
    EXPECT_LE(app.Documents().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExcelRefusal,
                         testing::Values(Refusal{"ProtectedSheet", true, true}, Refusal{"NoWorkbook", false, false}),
                         [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(ExcelCommand, TheCopyOfAnEarlierRunIsRefusedAndAnOpenCopyGivesWay)
{
    auto source = open(WorkbookBuilder().cell(u"A1"_s, tree + u" "_s + extension));
    convert();
    const auto firstCopy = active();
    convert(); // on the copy: its sheets are protected
    ASSERT_EQ(app.messages().size(), 1u);
    // Returning to the source makes the third run legal even though the first copy is still open.
    app.activate(*source);
    convert();
    // Source plus the new copy: the first copy is closed before its file name is reused.
    EXPECT_EQ(app.Documents().size(), 2u) << "the first copy was closed";
    EXPECT_NE(active(), firstCopy);
    EXPECT_EQ(value(*active(), u"A1"_s), u"林 "_s + pua(0xE000));
}

TEST_F(ExcelCommand, ClosingTheCopyWhileTheDialogAsksStopsTheRun)
{
    auto source = open(WorkbookBuilder().sheet(u"Sheet1"_s).cell(u"A1"_s, sequence).cell(u"A2"_s, sequence));
    // A single reply is queued, and onAsk closes the copy while the first question is open, so the
    // second cell is never asked about.
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    chooser.onAsk = [&] { active()->Close(); };
    convert();
    EXPECT_EQ(chooser.asked.size(), 1u);
    // The copy's file does not exist in the file store, and only the source remains open.
    EXPECT_FALSE(app.files().exists(documents.path() + u"/book☆.xls"_s));
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_EQ(value(*source, u"A1"_s), sequence) << "nothing is written back";
    EXPECT_EQ(app.StatusBar(), u"文件已關閉，構字式轉換已停止"_s);
}

TEST_F(ExcelCommand, WithoutTheDatabaseNoCopyIsMade)
{
    // The documents folder holds no database, so the run must stop before any copy is made.
    programFolder = documents.path().toStdU16String();
    auto source = open(WorkbookBuilder().cell(u"A1"_s, tree));
    convert();
    // Exactly one message, naming glyphkeep.mdb.
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, u"找不到主程式的字形資料庫 glyphkeep.mdb，無法轉換構字式"_s);
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_TRUE(app.ScreenUpdating());
}

TEST_F(ExcelCommand, ANewWorkbookThatStaysUnsavedIsNotConverted)
{
    // Shown without a full name in the documents folder, the book stays as it is and no copy is
    // added.
    auto source = app.show(WorkbookBuilder().cell(u"A1"_s, tree).changed().build());
    convert();
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_EQ(value(*source, u"A1"_s), tree);
    EXPECT_TRUE(app.ScreenUpdating());
}

// name is the source's file name, format its save format, and copy the expected name of the copy.
struct CopyNameCase {
    const char *name;
    const char *format;
    const char *copy;
};

class ExcelCopyNames : public ExcelCommand, public testing::WithParamInterface<CopyNameCase> {};

TEST_P(ExcelCopyNames, FollowTheWorkbooksNameAndFormat)
{
    auto book = WorkbookBuilder()
                    .cell(u"A1"_s, tree)
                    .fullName(documents.path() + u'/' + QString::fromUtf8(GetParam().name))
                    .build();
    // The format is set on the book itself, and both the copy and the source are expected to keep
    // it.
    book->setFormat(QString::fromLatin1(GetParam().format));
    auto source = app.show(book);
    convert();
    EXPECT_EQ(active()->Name(), QString::fromUtf8(GetParam().copy));
    EXPECT_EQ(active()->SaveFormat(), QString::fromLatin1(GetParam().format));
    EXPECT_EQ(source->Name(), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(source->SaveFormat(), QString::fromLatin1(GetParam().format)) << "the source keeps its format";
}

INSTANTIATE_TEST_SUITE_P(Names, ExcelCopyNames,
                         testing::Values(CopyNameCase{"book.xls", "MS Excel 97", "book☆.xls"},
                                         CopyNameCase{"a.b.xls", "MS Excel 97", "a.b☆.xls"},
                                         CopyNameCase{"data", "MS Excel 97", "data☆.xls"},
                                         CopyNameCase{"book.xlsx", "Calc MS Excel 2007 XML", "book☆.xlsx"}));

} // namespace
