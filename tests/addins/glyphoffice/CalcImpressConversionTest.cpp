// The Excel and PowerPoint commands end to end in a headless Calc and
// Impress, run from the toolbar item "構字式轉成字形☆": workbooks and
// presentations made by the test and saved as .xls, .xlsx, .ppt and .pptx are
// converted, then the saved copy and the saved source are opened again and
// their text, fonts and protection checked.
#include "ConversionFixture.h"
#include "OfficeFixture.h"
#include "SlideShapes.h"
#include "glyphoffice/CmdBarInit.h"
#include "glyphoffice/ProceduresWithDrivers.h"
#include "office/Presentation.h"
#include "office/TextRange.h"
#include "office/Workbook.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace office;
using namespace sym;
using namespace formulas;

namespace {

// Each parameter names the source file, the filter name it is saved and expected to be kept in,
// and the name of the converted copy; both file names are resolved through file().
struct FileCase {
    const char *name;
    const char *format;
    const char *copy;
};

// The add-in connected to one host of the office, with the test's database
// and a scripted candidate dialog.
class OfficeConversion : public OfficeFixture, public testing::WithParamInterface<FileCase> {
protected:
    // The add-in gets its program and Windows folders from the fixture's ConversionFolders, and
    // the scripted chooser as its candidate dialog, so every question a conversion asks is
    // answered from what the test queued with chooser.answer; the last member stays empty.
    ConversionEnvironment environment()
    {
        return {[this] { return std::optional(folders.programFolder()); },
                [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, {}};
    }

    // Clicks "構字式轉成字形☆" of the Tools menu in the host, the add-in
    // connected at the first click.
    void clickConvert(Application &host)
    {
        // The add-in is built and connected only on the first click, so it attaches to the host
        // the test has already opened its document in; later clicks in the same test reuse that
        // connection.
        if (!addin) {
            addin = std::make_unique<glyphoffice::CmdBarInit>(glyphoffice::proceduresWithDrivers(mainProgram, environment()));
            addin->AddinInstance_OnConnection(host);
        }
        // Checking the caption first makes a test fail plainly if tool button 1 is not the
        // conversion command in this host.
        EXPECT_TRUE(addin->BarEvents().ToolBtn(1)->Caption().startsWith(u"構字式轉成字形☆"_s));
        addin->BarEvents().ToolBtn(1)->Execute();
    }

    // Disconnects while the host owned by OfficeFixture still exists, passing hostShutdown as the
    // disconnect mode, and only then lets the fixture tear the office down.
    void TearDown() override
    {
        if (addin)
            addin->AddinInstance_OnDisconnection(hostShutdown);
        OfficeFixture::TearDown();
    }

    QString sourceName() const { return file(QString::fromUtf8(GetParam().name)); }
    QString copyName() const { return file(QString::fromUtf8(GetParam().copy)); }
    QString format() const { return QString::fromLatin1(GetParam().format); }

    ConversionFolders folders;
    ScriptedChooser chooser;
    static constexpr int hostShutdown = 0;
    std::unique_ptr<glyphoffice::CmdBarInit> addin;
    // No application path and a refused start for every program, so nothing run from these tests
    // launches another process.
    glyphoffice::MainProgram mainProgram{[] { return std::nullopt; }, [](const QString &, const QStringList &) { return false; }};
};

class CalcConversion : public OfficeConversion {
protected:
    // Calc stands in for the Excel host.
    libreoffice::LoApplication &excel() { return application(HostKind::Excel); }

    // Text in the regular-script font.
    static void setCell(Worksheet &sheet, const QString &address, const QString &text)
    {
        // The font goes on the whole cell content after the value is set, so every character
        // starts in the regular-script font.
        const auto cell = sheet.Range(address);
        cell->SetValue(text);
        cell->Characters()->Content()->SetFontName(u"標楷體"_s);
    }

    // Any open document with the same full path is closed first, so Open reads what the add-in
    // saved to disk; dynamic_pointer_cast gives null for anything but a Workbook, which the
    // callers' ASSERT_TRUE catches.
    std::shared_ptr<Workbook> reopen(const QString &fullName)
    {
        for (const auto &open : excel().Documents())
            if (open->FullName() == fullName)
                open->Close();
        return std::dynamic_pointer_cast<Workbook>(excel().Open(fullName));
    }
};

// The source is saved in the parameter's format, closed and opened again before the click, so the
// add-in converts a document loaded from that format. In the copy, tree becomes 林 and extension a
// private-use character: "甲 林 乙 " is six characters, so the new character sits at index 6 and
// alone takes the extension font, while 林 at index 2 keeps 標楷體.
TEST_P(CalcConversion, CellsInTheCopyAndResolutionsInTheSource)
{
    {
        auto book = std::dynamic_pointer_cast<Workbook>(excel().documentOf(newDocument(HostKind::Excel)));
        const auto sheet = book->ActiveSheet();
        setCell(*sheet, u"A1"_s, u"甲 "_s + tree + u" 乙 "_s + extension);
        setCell(*sheet, u"B3"_s, twoCodes + u" "_s + tree + u" "_s + tree + J2 + u"口"_s);
        book->SaveAs(sourceName(), format());
        book->Close();
        excel().Open(sourceName());
    }
    clickConvert(excel());
    EXPECT_TRUE(excel().messages().empty()) << excel().messages().front().toStdString();
    ASSERT_TRUE(QFileInfo::exists(copyName()));

    const auto copy = reopen(copyName());
    ASSERT_TRUE(copy);
    const auto copySheet = copy->ActiveSheet();
    EXPECT_TRUE(copySheet->ProtectionMode());
    EXPECT_EQ(copy->SaveFormat(), format());
    const auto a1 = copySheet->Range(u"A1"_s);
    EXPECT_EQ(a1->Value(), u"甲 林 乙 "_s + pua(0xE000));
    EXPECT_EQ(a1->Characters()->Range(6, 7)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(a1->Characters()->Range(2, 3)->FontName(), u"標楷體"_s);
    const auto b3 = copySheet->Range(u"B3"_s);
    EXPECT_EQ(b3->Value(), pua(0xE000) + pua(0xE001) + u" 林 "_s + tree + J2 + u"口"_s);
    EXPECT_EQ(b3->Characters()->Range(0, 1)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(b3->Characters()->Range(1, 2)->FontName(), u"標楷體"_s) << "the font on the first character only";

    // The source stays unprotected and in its format; only the resolved formulas are written back,
    // each at its own place, while extension and twoCodes stay as they were.
    const auto source = reopen(sourceName());
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->ActiveSheet()->ProtectionMode());
    EXPECT_EQ(source->SaveFormat(), format()) << "the source keeps its format";
    EXPECT_EQ(source->ActiveSheet()->Range(u"A1"_s)->Value(), u"甲 林 乙 "_s + extension);
    EXPECT_EQ(source->ActiveSheet()->Range(u"B3"_s)->Value(), twoCodes + u" 林 "_s + tree + J2 + u"口"_s)
        << "the write-back at the formula's own place";

    // The click on the source again must overwrite the existing copy without a message; reopening
    // the copy makes it the active document, and since the copy is protected the next click yields
    // exactly one refusal.
    clickConvert(excel()); // on the source again: the new copy replaces the old one
    EXPECT_TRUE(excel().messages().empty());
    reopen(copyName());
    clickConvert(excel()); // on the copy: refused
    ASSERT_EQ(excel().messages().size(), 1u);
    EXPECT_TRUE(excel().messages().front().contains(u"請回到原始文件或解除文件保護後，再轉換構字式"_s));
}

// Cells left in the default font are still converted: tree alone becomes 林 without a question, and
// sequence asks the chooser once.
TEST_P(CalcConversion, CellsInTheDefaultFontAreConvertedAndAsked)
{
    {
        auto book = std::dynamic_pointer_cast<Workbook>(excel().documentOf(newDocument(HostKind::Excel)));
        const auto sheet = book->ActiveSheet();
        sheet->Range(u"A1"_s)->SetValue(tree);
        sheet->Range(u"B1"_s)->SetValue(sequence);
        book->SaveAs(sourceName(), format());
        book->Close();
        excel().Open(sourceName());
    }
    // The answer must be queued before the click, because the chooser is asked during the
    // conversion; candidate 1 is expected to give 唱.
    chooser.answer({CandidateChoice::Kind::Candidate, 1});
    clickConvert(excel());
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked.front().item, sequence);
    const auto copy = reopen(copyName());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ActiveSheet()->Range(u"A1"_s)->Value(), u"林"_s);
    EXPECT_EQ(copy->ActiveSheet()->Range(u"B1"_s)->Value(), u"唱"_s);
}

// The test name suffix is "xlsx" when the filter name contains "2007", and "xls" otherwise.
INSTANTIATE_TEST_SUITE_P(Formats, CalcConversion,
                         testing::Values(FileCase{"book.xls", "MS Excel 97", "book☆.xls"},
                                         FileCase{"book.xlsx", "Calc MS Excel 2007 XML", "book☆.xlsx"}),
                         [](const auto &info) {
                             return std::string(info.param.format).find("2007") == std::string::npos ? "xls" : "xlsx";
                         });

class ImpressConversion : public OfficeConversion {
protected:
    // Impress stands in for the PowerPoint host.
    libreoffice::LoApplication &impress() { return application(HostKind::PowerPoint); }

    // Opened from a copy of the file: a 7.4 headless Impress may crash
    // closing a view soon after saving it.
    std::shared_ptr<Presentation> readBack(const QString &fullName, const QString &as)
    {
        // The saved file is copied under a new name and that copy is opened; QFile::copy does not
        // overwrite an existing file, so a leftover target makes this return null.
        const QString again = file(as);
        if (!QFile::copy(fullName, again))
            return nullptr;
        return std::dynamic_pointer_cast<Presentation>(impress().Open(again));
    }

    static QString frameText(Presentation &presentation, int slide, int shape)
    {
        return presentation.Slides().at(size_t(slide))->Shapes().at(size_t(shape))->TextFrame()->Text();
    }
};

// Slide 1 holds a text box, a group nested two levels deep and a 2×3 table; slide 2 holds a
// two-paragraph box. The copy must show the converted text in all three shape kinds, and the
// source must get the resolutions written back.
TEST_P(ImpressConversion, FramesGroupsAndTablesInTheCopyAndResolutionsInTheSource)
{
    auto model = newDocument(HostKind::PowerPoint);
    {
        SlideShapes first(office().context(), model, 0);
        first.textBox(u"甲 "_s + extension + u" "_s + tree);
        first.group(first.group(first.textBox(u"deep "_s + tree)));
        SlideShapes::setCell(first.table(2, 3), 2, 3, tree);
        SlideShapes second(office().context(), model, 1);
        second.textBox(Open + u"口 "_s + tree + u"\n"_s + tree);
    }
    const auto source = std::dynamic_pointer_cast<Presentation>(impress().documentOf(model));
    // Only the first text box is given 標楷體, so the font check on the copy applies to that frame.
    source->Slides()[0]->Shapes()[0]->TextFrame()->Content()->SetFontName(u"標楷體"_s);
    source->SaveAs(sourceName(), format());
    // The user's slide is set before converting, so the copy's window can be checked against it
    // afterwards.
    source->ActiveWindow().GotoSlide(2);

    clickConvert(impress());
    EXPECT_TRUE(impress().messages().empty());
    ASSERT_TRUE(QFileInfo::exists(copyName()));
    const auto active = impress().Active<Presentation>();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->FullName(), copyName());
    EXPECT_EQ(active->ActiveWindow().SlideIndex(), 2) << "the copy shows the user's slide";

    const auto copy = readBack(copyName(), u"again-"_s + QString::fromUtf8(GetParam().copy));
    ASSERT_TRUE(copy);
    // "甲 " occupies indices 0–1, so the converted extension is at 2 in the extension font, and 林
    // follows the space at 4, still in 標楷體.
    EXPECT_EQ(frameText(*copy, 0, 0), u"甲 "_s + pua(0xE000) + u" 林"_s);
    const auto frame = copy->Slides()[0]->Shapes()[0]->TextFrame();
    EXPECT_EQ(frame->Range(2, 3)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(frame->Range(4, 5)->FontName(), u"標楷體"_s);
    const auto group = copy->Slides()[0]->Shapes()[1];
    EXPECT_EQ(group->GroupItems().at(0)->GroupItems().at(0)->TextFrame()->Text(), u"deep 林"_s);
    EXPECT_EQ(copy->Slides()[0]->Shapes()[2]->Table()->Cell(2, 3)->Text(), u"林"_s);
    // Only the tree on the second paragraph is resolved; the tree that follows Open and 口 on the
    // first line is left as it was.
    EXPECT_EQ(frameText(*copy, 1, 0), Open + u"口 "_s + tree + u"\n林"_s) << "the bracket leaves its paragraph";

    const auto saved = readBack(sourceName(), u"again-"_s + QString::fromUtf8(GetParam().name));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SaveFormat(), format()) << "the source keeps its format";
    EXPECT_EQ(frameText(*saved, 0, 0), u"甲 "_s + extension + u" 林"_s);
    EXPECT_EQ(saved->Slides()[0]->Shapes()[1]->GroupItems().at(0)->GroupItems().at(0)->TextFrame()->Text(), u"deep 林"_s);
    EXPECT_EQ(saved->Slides()[0]->Shapes()[2]->Table()->Cell(2, 3)->Text(), u"林"_s);
    EXPECT_EQ(frameText(*saved, 1, 0), Open + u"口 "_s + tree + u"\n林"_s);
}

// The suffix rule is the same as Calc's: "pptx" when the filter name contains "2007", "ppt"
// otherwise.
INSTANTIATE_TEST_SUITE_P(Formats, ImpressConversion,
                         testing::Values(FileCase{"talk.final.ppt", "MS PowerPoint 97", "talk.final☆.ppt"},
                                         FileCase{"talk.final.pptx", "Impress MS PowerPoint 2007 XML", "talk.final☆.ppt"}),
                         [](const auto &info) {
                             return std::string(info.param.format).find("2007") == std::string::npos ? "ppt" : "pptx";
                         });

} // namespace
