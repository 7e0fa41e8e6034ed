// The Word commands end to end in a headless Writer: documents made by the
// test and saved as .doc and .docx are converted, then the saved copy and the
// saved source are opened again and their characters, fonts, pictures and
// alternative texts checked.
#include "ConversionFixture.h"
#include "FontCvtBitmap.h"
#include "LoDocumentCore.h"
#include "OfficeFixture.h"
#include "Uno.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/TextDocument.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XFootnote.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace Qt::StringLiterals;
using namespace css;
using namespace office;
using namespace sym;

namespace {

// Unlike extension, this formula comes out as an ordinary character, so tests find that character
// both in the copy and in the saved source.
const QString tree = u"木"_s + J1 + u"木"_s;     // 林, written back
// The copy holds the code in the extension font, while the saved source keeps the formula's three
// characters as written.
const QString extension = u"口"_s + J2 + u"木"_s; // U+E000 in font 1
// source() inserts a footnote at the end of the body, so every expected text built from a source
// ends with this mark; documents made without source() have none.
const QString footnoteMark = u"1"_s;                // the main text's footnote anchor reads as its number
// Expected copy texts put this object-replacement character where each inline picture stands, one
// per picture.
const QString picture = QString(QChar(0xFFFC));    // a picture standing as a character
using formulas::twoCodes;                           // U+E000 U+E001 in font 1: two pictures

// The source file's name in the fixture folder and the filter name handed to SaveAs; the suite
// runs every test once for .doc and once for .docx.
struct FileCase {
    const char *name;
    const char *format;
};

// Each test gets its own folders, scripted chooser and renderer; addin is declared last, so when
// its initializer calls environment() the other three members already exist.
class WriterConversion : public OfficeFixture, public testing::WithParamInterface<FileCase> {
protected:
    // A failed assertion here ends the test before its body runs, so no test proceeds without the
    // picture font installed.
    void SetUp() override { ASSERT_TRUE(installPictureFont()); }

    WordEnvironment environment()
    {
        // Each callback fetches its value when the add-in calls it, not when the environment is
        // built, so a test can copy the environment and replace one callback, as the closing test
        // does with the renderer.
        return {[this] { return std::optional(folders.programFolder()); },
                [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, [this]() -> FontCvtBitmap & { return renderer; }};
    }

    // A document of the case's format with a formula in its main text and in
    // a footnote, saved and opened again from its file.
    std::shared_ptr<TextDocument> source(const QString &body)
    {
        // A fresh document of the Word host kind; the body text goes in before the footnote, so
        // the footnote's anchor follows the whole body.
        auto model = newDocument(HostKind::Word);
        auto document = std::dynamic_pointer_cast<TextDocument>(word().documentOf(model));
        auto content = document->Content();
        content->Content()->SetText(body);
        // The whole body is first set in the base font, which any text the conversion leaves alone
        // keeps in the copy.
        content->Content()->SetFontName(u"標楷體"_s);
        // The footnote is made through the UNO service factory and inserted at the text's end
        // without absorbing a range, which is what the false argument asks for.
        uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
        uno::Reference<text::XFootnote> note(factory->createInstance("com.sun.star.text.Footnote"), uno::UNO_QUERY_THROW);
        auto text = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
        text->insertTextContent(text->getEnd(), uno::Reference<text::XTextContent>(note, uno::UNO_QUERY_THROW), false);
        // The footnote just inserted is the first; its text carries tree, so each run is checked
        // in a footnote as well as in the body.
        auto footnote = document->Footnotes().at(0);
        footnote->Content()->SetText(u"note "_s + tree);
        // Saving in the case's format, closing and opening the file again makes the commands work
        // on what that format kept rather than on the model built in memory.
        document->SaveAs(sourceName(), QString::fromLatin1(GetParam().format));
        document->Close();
        return std::dynamic_pointer_cast<TextDocument>(word().Open(sourceName()));
    }

    // Named by the case, so the .doc and .docx runs write different source files.
    QString sourceName() const { return file(QString::fromUtf8(GetParam().name)); }
    QString copyName(QChar mark) const
    {
        // Copies are always .docx whatever the source format; tests pass ☆ for a copy converted to
        // characters and ★ for one converted to pictures, so ☆ gives <folder>/report☆.docx.
        return folder.path() + u"/report"_s + mark + u".docx"_s;
    }
    libreoffice::LoApplication &word() { return application(HostKind::Word); }
    std::shared_ptr<TextDocument> reopen(const QString &fullName)
    {
        // Any open document with that full name is closed first, so Open reads the file as saved
        // rather than handing back the one still open.
        for (const auto &open : word().Documents())
            if (open->FullName() == fullName)
                open->Close();
        return std::dynamic_pointer_cast<TextDocument>(word().Open(fullName));
    }

    // The picture the command draws for a formula of a source it converts.
    QString drawnPicture()
    {
        // The expected bitmap lies under Temp in the Windows folder, which the test makes before
        // the run.
        std::filesystem::create_directories(folders.windowsDir() / "Temp");
        source(u"甲 "_s + extension + u" 乙"_s);
        addin.ConvertExpToImg(word());
        // The path of the first bitmap of the run, ~cp1.bmp in the add-in's temporary folder;
        // callers check it exists before they use it.
        return QString::fromStdU16String((folders.windowsDir() / "Temp" / "GlyphkeepTempDir" / "~cp1.bmp").u16string());
    }

    // A source whose formula is set in red 新細明體, converted to pictures;
    // gives that format.
    CharFormat convertRedFormulaToPicture()
    {
        std::filesystem::create_directories(folders.windowsDir() / "Temp");
        auto document = source(u"甲 "_s + extension + u" 乙"_s);
        // Range(2, 5) is the three units after "甲 ", where extension stands; only the font name
        // and the color of its format change, and the returned format is what tests compare after
        // the run.
        CharFormat red = document->Content()->Range(2, 5)->Format();
        red.fontName = u"新細明體"_s;
        red.color = 0x0000FF;
        document->Content()->Range(2, 5)->SetFormat(red);
        // The conversion runs after the format is set, so the formula's place carries that format
        // into the picture.
        addin.ConvertExpToImg(word());
        return red;
    }

    ConversionFolders folders;
    ScriptedChooser chooser;
    FontCvtBitmap renderer{96};
    // The closing test builds a second add-in in the same way, with another environment.
    WordAddin addin{environment(), glyphoffice::driverOf(office::HostKind::Word).candidateStep};
};

TEST_P(WriterConversion, CharactersInTheCopyAndTheResolutionInTheSource)
{
    source(u"甲 "_s + tree + u" 乙 "_s + extension + u" 丙"_s);
    addin.ConvertExpToGlyph(word());
    // No message means the run met no error; the status line must then hold the text shown on
    // success.
    EXPECT_TRUE(word().messages().empty());
    EXPECT_EQ(word().StatusBar(), u"構字式轉換完畢"_s);
    // An assertion rather than an expectation, since without the copy's file the reopening below
    // has nothing to open.
    ASSERT_TRUE(QFileInfo::exists(copyName(u'☆')));

    const auto copy = reopen(copyName(u'☆'));
    // tree becomes 林, extension becomes the code U+E000, and the footnote mark stays last.
    EXPECT_EQ(copy->Content()->Text(), u"甲 林 乙 "_s + pua(0xE000) + u" 丙"_s + footnoteMark);
    // "甲 林 乙 " is six units long, so Range(6, 7) is exactly the code, which must be in the
    // extension font, while Range(2, 3), the written-back 林, keeps the base font.
    EXPECT_EQ(copy->Content()->Range(6, 7)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(copy->Content()->Range(2, 3)->FontName(), u"標楷體"_s);
    EXPECT_EQ(copy->Footnotes().at(0)->Text(), u"note 林"_s);
    // The copy is saved protected for comments only; the source, reopened next, is unprotected and
    // keeps its own format.
    EXPECT_EQ(copy->ProtectionType(), AllowOnlyComments);

    const auto saved = reopen(sourceName());
    // The source gets only the formula with an ordinary character written back; extension stays as
    // written.
    EXPECT_EQ(saved->Content()->Text(), u"甲 林 乙 "_s + extension + u" 丙"_s + footnoteMark);
    EXPECT_EQ(saved->Footnotes().at(0)->Text(), u"note 林"_s);
    EXPECT_EQ(saved->ProtectionType(), NoProtection);
    EXPECT_EQ(saved->SaveFormat(), QString::fromLatin1(GetParam().format)) << "the source keeps its format";

    addin.ConvertExpToGlyph(word()); // the source again: a new copy replaces the old one
    EXPECT_TRUE(word().messages().empty());
    EXPECT_EQ(reopen(copyName(u'☆'))->Content()->Text(), u"甲 林 乙 "_s + pua(0xE000) + u" 丙"_s + footnoteMark);
}

// A copy the office cannot write (folders hold its name and the name apart
// that another document's copy would take) is named in the message, with
// why; the source is left as it was, not marked as changed.
TEST_P(WriterConversion, ACopyThatCannotBeWrittenLeavesTheSourceUnchanged)
{
    // This local extension is the source's suffix, doc or docx, and hides the formula of the same
    // name within this test.
    const QString extension = QFileInfo(sourceName()).suffix();
    // mkpath makes directories at both names, so neither can be written as a file; for report.doc
    // the second is report☆(doc).docx.
    ASSERT_TRUE(QDir().mkpath(copyName(u'☆')));
    ASSERT_TRUE(QDir().mkpath(folder.path() + u"/report☆("_s + extension + u").docx"_s));
    const auto document = source(u"甲 "_s + tree + u" 乙"_s);
    // Saved() is true before the run, so the check after it shows the run did not mark the source
    // as changed.
    ASSERT_TRUE(document->Saved());

    addin.ConvertExpToGlyph(word());

    ASSERT_EQ(word().messages().size(), 1u);
    // The only message must name the copy's path; the stream shows the message on failure.
    EXPECT_TRUE(word().messages()[0].contains(copyName(u'☆'))) << word().messages()[0].toStdString();
    EXPECT_TRUE(document->Saved());
    EXPECT_EQ(document->Content()->Text(), u"甲 "_s + tree + u" 乙"_s + footnoteMark);
}

TEST_P(WriterConversion, PicturesInTheCopyKeepTheirFormulas)
{
    // The same temporary-folder precondition as in drawnPicture.
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    source(u"甲 "_s + extension + u" 乙"_s);
    addin.ConvertExpToImg(word());
    EXPECT_TRUE(word().messages().empty());

    const auto copy = reopen(copyName(u'★'));
    // The formula's three units become one picture character.
    EXPECT_EQ(copy->Content()->Text(), u"甲 "_s + picture + u" 乙"_s + footnoteMark);
    const auto pictures = copy->InlineShapes();
    ASSERT_EQ(pictures.size(), 1u);
    // The alternative text is the marker followed by the formula the picture came from, which the
    // reverse command reads to rebuild it.
    EXPECT_EQ(pictures[0]->AlternativeText(), u"●＝"_s + extension);
    EXPECT_EQ(copy->ProtectionType(), AllowOnlyComments);

    // The copy is protected; a copy of the copy is refused.
    addin.ConvertImgToExp(word());
    EXPECT_EQ(word().messages().size(), 1u);
}

TEST_P(WriterConversion, APictureHasItsBitmapsSizeAndItsPlacesFormat)
{
    const CharFormat red = convertRedFormulaToPicture();
    EXPECT_TRUE(word().messages().empty());

    // The format stays with the picture in the open copy (the office's Word
    // import drops an inline picture's character format).
    const auto converted = word().Active<TextDocument>()->InlineShapes();
    ASSERT_EQ(converted.size(), 1u);
    const CharFormat kept = converted[0]->Range()->Format();
    EXPECT_EQ(kept.fontName, red.fontName);
    EXPECT_EQ(kept.color, red.color);

    const auto copy = reopen(copyName(u'★'));

    QFile bitmap(QString::fromStdU16String((folders.windowsDir() / "Temp" / "GlyphkeepTempDir" / "~cp1.bmp").u16string()));
    ASSERT_TRUE(bitmap.open(QIODevice::ReadOnly));
    // The first 26 bytes of the bitmap reach past its width and height, little-endian 32-bit
    // values at offsets 18 and 22 of the BMP header.
    const QByteArray header = bitmap.read(26);
    // Pixels at 600 dots per inch become hundredths of a millimetre, the unit of the graphic's
    // Size: 600 pixels give 600 × 2540 / 600 = 2540, one inch.
    const double width = qFromLittleEndian<qint32>(header.constData() + 18) * 2540.0 / 600;
    const double height = qFromLittleEndian<qint32>(header.constData() + 22) * 2540.0 / 600;
    const auto &model = dynamic_cast<libreoffice::LoDocumentCore &>(*copy).model();
    uno::Reference<container::XIndexAccess> graphics(
        uno::Reference<text::XTextGraphicObjectsSupplier>(model, uno::UNO_QUERY_THROW)->getGraphicObjects(), uno::UNO_QUERY_THROW);
    awt::Size size;
    // The first graphic object of the reopened copy is the converted picture; a tolerance of 2
    // leaves room for rounding to whole hundredths.
    uno::Reference<beans::XPropertySet>(graphics->getByIndex(0), uno::UNO_QUERY_THROW)->getPropertyValue("Size") >>= size;
    EXPECT_NEAR(size.Width, width, 2) << "the bitmap's pixels at its 600 dots per inch";
    EXPECT_NEAR(size.Height, height, 2);
}

// The office's Word import gives an inline picture the paragraph's format;
// the picture's name brings its place's format through the copy's file.
TEST_P(WriterConversion, APictureKeepsItsPlacesFormatThroughTheCopysFile)
{
    const CharFormat red = convertRedFormulaToPicture();

    const auto copy = reopen(copyName(u'★'));
    const auto &model = dynamic_cast<libreoffice::LoDocumentCore &>(*copy).model();
    uno::Reference<beans::XPropertySet> properties(model, uno::UNO_QUERY_THROW);
    // An empty InteropGrabBag leaves the copy unprotected, as the assertion below checks, so the
    // reverse command does not refuse it as it refuses a protected copy.
    properties->setPropertyValue("InteropGrabBag", uno::Any(uno::Sequence<beans::PropertyValue>())); // unprotected
    ASSERT_EQ(copy->ProtectionType(), NoProtection);
    // The source is still open from source(), so the copy is activated for the command to act on
    // it.
    word().Activate(model);
    addin.ConvertImgToExp(word());
    EXPECT_TRUE(word().messages().empty());
    EXPECT_EQ(copy->Content()->Text(), u"甲 "_s + extension + u" 乙"_s + footnoteMark);
    // After the round trip the formula stands at 2 to 5 again, in the font name and color it was
    // given before conversion.
    const CharFormat written = copy->Content()->Range(2, 5)->Format();
    EXPECT_EQ(written.fontName, red.fontName);
    EXPECT_EQ(written.color, red.color);
}

TEST_P(WriterConversion, ClosingTheCopyWhileTheDialogAsksStopsTheRun)
{
    // formulas::sequence makes the run ask the chooser, exactly once as the assertion below
    // requires.
    source(u"甲 "_s + formulas::sequence + u" 乙"_s);
    // The scripted answer picks candidate 0, but onAsk closes the active document first, while the
    // dialog is asking.
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    chooser.onAsk = [&] { word().ActiveDocument()->Close(); };
    addin.ConvertExpToGlyph(word());
    EXPECT_EQ(chooser.asked.size(), 1u);
    // The run stops without writing a copy, and the reopened source still holds the formula and
    // the footnote mark.
    EXPECT_FALSE(QFileInfo::exists(copyName(u'☆')));
    EXPECT_EQ(word().StatusBar(), u"文件已關閉，構字式轉換已停止"_s);
    EXPECT_EQ(reopen(sourceName())->Content()->Text(), u"甲 "_s + formulas::sequence + u" 乙"_s + footnoteMark);
}

// The copy's model is closed while the run sets out on its text (here: when
// the run takes its picture renderer), so that every call on it fails: the
// steps on the copy are skipped, the run stops, and the office is left
// unlocked and usable.
TEST_P(WriterConversion, ClosingTheCopyAsTheRunStartsStopsTheRunAndUnlocksTheOffice)
{
    source(u"甲 "_s + tree + u" 乙"_s);
    // A copy of the fixture's environment with only the renderer callback replaced.
    WordEnvironment closing = environment();
    closing.renderer = [this]() -> FontCvtBitmap & {
        // Force-closes the copy's model through XCloseable with close(true), then hands back the
        // fixture's renderer so the run itself goes on.
        for (const auto &open : word().Documents())
            if (open->FullName() == copyName(u'☆'))
                uno::Reference<util::XCloseable>(dynamic_cast<libreoffice::LoDocumentCore &>(*open).model(), uno::UNO_QUERY_THROW)
                    ->close(true);
        return renderer;
    };
    WordAddin closingAddin{closing, glyphoffice::driverOf(office::HostKind::Word).candidateStep};
    // Every call on the closed model fails, yet no exception leaves the command.
    EXPECT_NO_THROW(closingAddin.ConvertExpToGlyph(word()));
    EXPECT_EQ(word().StatusBar(), u"文件已關閉，構字式轉換已停止"_s);
    EXPECT_FALSE(QFileInfo::exists(copyName(u'☆')));
    // Screen updating is on again after the stopped run.
    EXPECT_TRUE(word().ScreenUpdating());

    const auto open = word().Documents();
    // Only the source stays open, its controllers are not locked, and it can still be edited:
    // replacing its first character shows in its text.
    ASSERT_EQ(open.size(), 1u);
    const auto left = std::dynamic_pointer_cast<TextDocument>(open[0]);
    EXPECT_EQ(left->FullName(), sourceName());
    EXPECT_FALSE(dynamic_cast<libreoffice::LoDocumentCore &>(*left).model()->hasControllersLocked());
    left->Content()->Range(0, 1)->SetText(u"丙"_s);
    EXPECT_EQ(left->Content()->Text(), u"丙 "_s + tree + u" 乙"_s + footnoteMark);
}

TEST_P(WriterConversion, MarkedPicturesGoBackToFormulas)
{
    // drawnPicture converts a source to pictures and returns its first bitmap, which this test
    // then places in a new document itself.
    const QString drawn = drawnPicture();
    ASSERT_TRUE(QFileInfo::exists(drawn));

    // An unprotected document holding the picture (in Open XML: the office's
    // .doc export drops a picture's description).
    auto model = newDocument(HostKind::Word);
    auto document = std::dynamic_pointer_cast<TextDocument>(word().documentOf(model));
    document->Content()->Content()->SetText(u"xy"_s);
    // Range(1, 1) is the empty place between x and y; the picture gets the marker and the formula
    // as its alternative text.
    document->AddPicture(*document->Content()->Range(1, 1), drawn)->SetAlternativeText(u"●＝"_s + extension);
    const QString name = file(u"pictures.docx"_s);
    document->SaveAs(name, WordOpenXmlFormat);
    // Every open document is closed, so the reopened file is the only document open when the
    // command runs.
    for (const auto &open : word().Documents())
        open->Close();
    auto reopened = std::dynamic_pointer_cast<TextDocument>(word().Open(name));
    ASSERT_EQ(reopened->InlineShapes().size(), 1u);

    addin.ConvertImgToExp(word());
    EXPECT_TRUE(word().messages().empty());
    // The picture goes back to the three units of its formula between x and y, and no inline shape
    // remains.
    EXPECT_EQ(reopened->Content()->Text(), u"x"_s + extension + u"y"_s);
    EXPECT_TRUE(reopened->InlineShapes().empty());
}

TEST_P(WriterConversion, AMarkedPictureGoesBackInTheFormatOfItsPlace)
{
    const QString drawn = drawnPicture();
    // Unlike the test above, this document stays unsaved in memory and is activated, so the
    // command finds the picture with the format set on its own range.
    auto model = newDocument(HostKind::Word);
    auto document = std::dynamic_pointer_cast<TextDocument>(word().documentOf(model));
    document->Content()->Content()->SetText(u"xy"_s);
    const auto marked = document->AddPicture(*document->Content()->Range(1, 1), drawn);
    marked->SetAlternativeText(u"●＝"_s + extension);
    CharFormat red = marked->Range()->Format();
    red.fontName = u"新細明體"_s;
    red.color = 0x0000FF;
    marked->Range()->SetFormat(red);
    word().Activate(model);

    addin.ConvertImgToExp(word());
    EXPECT_EQ(document->Content()->Text(), u"x"_s + extension + u"y"_s);
    // Range(1, 4) is the formula written back after x, three units, in the picture's font name and
    // color.
    const CharFormat written = document->Content()->Range(1, 4)->Format();
    EXPECT_EQ(written.fontName, red.fontName);
    EXPECT_EQ(written.color, red.color);
}

TEST_P(WriterConversion, FormulasInATableCellAndAfterTheTableAreConverted)
{
    auto model = newDocument(HostKind::Word);
    auto document = std::dynamic_pointer_cast<TextDocument>(word().documentOf(model));
    // No source() here, so this document has no footnote and its expected texts carry no mark.
    document->Content()->Content()->SetText(u"甲"_s);
    uno::Reference<text::XTextTable> table(
        uno::Reference<lang::XMultiServiceFactory>(model, uno::UNO_QUERY_THROW)->createInstance("com.sun.star.text.TextTable"),
        uno::UNO_QUERY_THROW);
    // One row of two cells; the paragraph break inserted before it keeps the table out of the
    // paragraph holding 甲.
    table->initialize(1, 2);
    auto text = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
    text->insertControlCharacter(text->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
    text->insertTextContent(text->getEnd(), uno::Reference<text::XTextContent>(table, uno::UNO_QUERY_THROW), false);
    uno::Reference<text::XText>(table->getCellByName("A1"), uno::UNO_QUERY_THROW)->setString(libreoffice::toOUString(u"格 "_s + tree));
    text->insertString(text->getEnd(), libreoffice::toOUString(u"乙 "_s + tree), false);
    // The assertion pins how the story reads before conversion, cells and paragraphs joined by \n,
    // so the expected copy text differs only in tree becoming 林.
    ASSERT_EQ(document->Content()->Text(), u"甲\n格 "_s + tree + u"\n\n乙 "_s + tree);
    // Saved in the case's format but not reopened, so the command works on this model as it
    // stands.
    document->SaveAs(sourceName(), QString::fromLatin1(GetParam().format));

    addin.ConvertExpToGlyph(word());
    EXPECT_TRUE(word().messages().empty());
    EXPECT_EQ(reopen(copyName(u'☆'))->Content()->Text(), u"甲\n格 林\n\n乙 林"_s);
}

TEST_P(WriterConversion, FormulasAcrossParagraphsKeepTheirPlaces)
{
    // Formulas at the start, in the middle and at the end of three paragraphs; each code or
    // written-back character must land at its own formula's place.
    source(u"a "_s + extension + u" b\nc "_s + tree + u" d "_s + extension + u"\ne"_s + extension + u"f"_s);
    addin.ConvertExpToGlyph(word());
    const QString code = pua(0xE000);
    EXPECT_EQ(reopen(copyName(u'☆'))->Content()->Text(),
              u"a "_s + code + u" b\nc 林 d "_s + code + u"\ne"_s + code + u"f"_s + footnoteMark);
}

TEST_P(WriterConversion, ManyFormulasInOneStoryEachGoToTheirOwnPlace)
{
    // Codes shrink the copy, write-backs the source; each formula's place
    // comes from the positions the edits before it left.
    const QString code = pua(0xE000);
    // A formula that the story's third triple expects to stay as written in both copy and source.
    const QString missing = u"月"_s + J1 + u"日"_s;
    // Each triple gives a formula, what the copy must hold for it and what the source must hold;
    // formulaStory builds the text and both expected results from them.
    const FormulaStory story =
        formulaStory({{extension, code, extension}, {tree, u"林"_s, u"林"_s}, {missing, missing, missing}}, 30, 5, u"\n"_s);
    source(story.text);
    addin.ConvertExpToGlyph(word());
    EXPECT_TRUE(word().messages().empty());

    const auto copy = reopen(copyName(u'☆'));
    EXPECT_EQ(copy->Content()->Text(), story.copy + footnoteMark);
    // Every code found in the expected copy text must be in the extension font at that position,
    // which is streamed on failure.
    for (qsizetype at = story.copy.indexOf(code); at >= 0; at = story.copy.indexOf(code, at + 1))
        EXPECT_EQ(copy->Content()->Range(int(at), int(at) + 1)->FontName(), u"標楷體外字集一"_s) << at;
    EXPECT_EQ(reopen(sourceName())->Content()->Text(), story.source + footnoteMark);
}

TEST_P(WriterConversion, FormulasOfComponentsBeyondTheBmpAreFoundWhole)
{
    const QString person = QString::fromUcs4(U"\U000201A2"); // 𠆢, two code units
    // Worked positions in the copy: person and a space take 0 to 2, the first code 3, " 乙 " 4 to
    // 6, the code 0xE001 at 7, " 丙 " 8 to 10 and the last code 11.
    source(person + u" "_s + person + J1 + u"木 乙 "_s + R2 + person + J1 + u"口 丙 "_s + extension);
    addin.ConvertExpToGlyph(word());
    EXPECT_TRUE(word().messages().empty());
    EXPECT_EQ(word().StatusBar(), u"構字式轉換完畢"_s);

    const auto copy = reopen(copyName(u'☆'));
    const QString code = pua(0xE000);
    // The lone person at the start is no formula and keeps both its units; the two-unit component
    // inside each formula is matched whole.
    EXPECT_EQ(copy->Content()->Text(),
              person + u" "_s + code + u" 乙 "_s + pua(0xE001) + u" 丙 "_s + code + footnoteMark);
    // The codes at 3, 7 and 11 are in the extension font, while 10, the space before the last
    // code, keeps the base font, so the font change covers no extra unit.
    for (const int at : {3, 7, 11})
        EXPECT_EQ(copy->Content()->Range(at, at + 1)->FontName(), u"標楷體外字集一"_s) << at;
    EXPECT_EQ(copy->Content()->Range(10, 11)->FontName(), u"標楷體"_s);
}

TEST_P(WriterConversion, PicturesAfterTheFirstInAStoryStandAtTheirFormulas)
{
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    // twoCodes yields two pictures, so the copy has five pictures for four formulas.
    source(u"a "_s + extension + u" b\nc "_s + twoCodes + u" d "_s + extension + u"\ne"_s + extension + u"f"_s);
    addin.ConvertExpToImg(word());
    EXPECT_TRUE(word().messages().empty());

    const auto copy = reopen(copyName(u'★'));
    EXPECT_EQ(copy->Content()->Text(), u"a "_s + picture + u" b\nc "_s + picture + picture + u" d "_s + picture + u"\ne"_s
                                           + picture + u"f"_s + footnoteMark);
    QStringList alternativeTexts;
    for (const auto &each : copy->InlineShapes())
        alternativeTexts << each->AlternativeText();
    const QString marker = u"●＝"_s;
    // Alternative texts come in story order; of twoCodes' two pictures the first carries the
    // marker with the whole formula and the second the marker alone.
    EXPECT_EQ(alternativeTexts, (QStringList{marker + extension, marker + twoCodes, marker, marker + extension, marker + extension}));
}

TEST_P(WriterConversion, MarkedPicturesBehindOtherPicturesGoBackToTheirPlaces)
{
    const QString drawn = drawnPicture();
    ASSERT_TRUE(QFileInfo::exists(drawn));

    // An unmarked picture, then marked ones side by side and after a paragraph end.
    auto model = newDocument(HostKind::Word);
    auto document = std::dynamic_pointer_cast<TextDocument>(word().documentOf(model));
    document->Content()->Content()->SetText(u"xy\nzw"_s);
    // Worked positions: after the picture at 1 the text is x P y \n z w, so 3 is just before the
    // paragraph end, 4 is beside the picture put there, and 7 falls between z and w.
    document->AddPicture(*document->Content()->Range(1, 1), drawn)->SetAlternativeText(u"plain"_s);
    document->AddPicture(*document->Content()->Range(3, 3), drawn)->SetAlternativeText(u"●＝"_s + extension);
    document->AddPicture(*document->Content()->Range(4, 4), drawn)->SetAlternativeText(u"●＝"_s + tree);
    document->AddPicture(*document->Content()->Range(7, 7), drawn)->SetAlternativeText(u"●＝"_s + extension);
    ASSERT_EQ(document->Content()->Text(), u"x"_s + picture + u"y"_s + picture + picture + u"\nz"_s + picture + u"w"_s);
    const QString name = file(u"pictures.docx"_s);
    document->SaveAs(name, WordOpenXmlFormat);
    for (const auto &open : word().Documents())
        open->Close();
    auto reopened = std::dynamic_pointer_cast<TextDocument>(word().Open(name));

    addin.ConvertImgToExp(word());
    EXPECT_TRUE(word().messages().empty());
    // The unmarked picture stays; each marked one becomes its own formula at its own place, the
    // side-by-side pair as extension then tree.
    EXPECT_EQ(reopened->Content()->Text(), u"x"_s + picture + u"y"_s + extension + tree + u"\nz"_s + extension + u"w"_s);
    ASSERT_EQ(reopened->InlineShapes().size(), 1u);
    EXPECT_EQ(reopened->InlineShapes()[0]->AlternativeText(), u"plain"_s);
}

INSTANTIATE_TEST_SUITE_P(Files, WriterConversion,
                         testing::Values(FileCase{"report.doc", "MS Word 97"}, FileCase{"report.docx", "MS Word 2007 XML"}),
                         [](const testing::TestParamInfo<FileCase> &info) {
                             // Each case is named by its file suffix, doc or docx, which gtest
                             // uses as the parameter's name in test names.
                             return std::string(QFileInfo(QString::fromUtf8(info.param.name)).suffix().toLatin1());
                         });

} // namespace
