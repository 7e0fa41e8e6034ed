/*
 * Runs the Writer side of the office layer against a live office. Documents are made through the
 * fixture and changed either through the office's own UNO calls (tables, notes, fields, comments,
 * frames, drawing shapes) or through the TextDocument interface. They are then read back through
 * that interface, often after a save and reopen in a Word or OpenDocument format. The checks fix
 * how positions count: a paragraph break as one "\n", a surrogate pair as two, a picture, a field,
 * a comment anchor or a note number longer than one digit as one mark. They also cover how ranges
 * follow edits, and how comments, footers, protection, selection, the status bar, active documents
 * and screen updating behave.
 */
#include "FlatTextChecks.h"
#include "OfficeFixture.h"
#include "WriterComments.h"

#include "LoComments.h"
#include "LoDocumentCore.h"
#include "LoStory.h"
#include "Uno.h"
#include "office/OfficeError.h"
#include "office/Shape.h"
#include "office/TextDocument.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/drawing/ShapeCollection.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShapeGrouper.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XFootnote.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <QFile>

#include <algorithm>
#include <utility>

using namespace css;
using namespace office;

namespace {

// Builds a QString from a UTF-16 literal, so tests can write CJK and private-use characters as
// u"..." directly.
QString text(const char16_t* value)
{
    return QString::fromUtf16(value);
}

class Writer : public OfficeFixture {
protected:
    // A new Word document whose main text is set to `body` through the TextDocument interface; the
    // cast relies on the Word application handing back a TextDocument.
    std::shared_ptr<TextDocument> document(const QString& body)
    {
        auto model = newDocument(HostKind::Word);
        auto result = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).documentOf(model));
        result->Content()->Content()->SetText(body);
        return result;
    }

    // A table of two rows and two columns at the end of the body, with the
    // cells' texts row by row, and a paragraph after it.
    void addTable(const uno::Reference<frame::XModel>& model, const std::vector<const char*>& cells, const char* after)
    {
        // The table goes in after a paragraph break at the end of the body, and `after` is added
        // once the table is in, so it follows the table. With body "top", cells a, b, "", d and
        // after "x", the tests read top\na\nb\n\nd\nx, each cell ending in a break.
        uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
        uno::Reference<text::XTextTable> table(factory->createInstance("com.sun.star.text.TextTable"), uno::UNO_QUERY_THROW);
        table->initialize(2, 2);
        auto bodyText = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
        bodyText->insertControlCharacter(bodyText->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
        bodyText->insertTextContent(bodyText->getEnd(), uno::Reference<text::XTextContent>(table, uno::UNO_QUERY_THROW), false);
        // Cells are filled in the order A1, B1, A2, B2; up to four texts are expected, and fewer
        // leave the remaining cells empty.
        const char* names[] = {"A1", "B1", "A2", "B2"};
        for (std::size_t i = 0; i < cells.size(); ++i)
            uno::Reference<text::XText>(table->getCellByName(rtl::OUString::createFromAscii(names[i])), uno::UNO_QUERY_THROW)
                ->setString(rtl::OUString(reinterpret_cast<const sal_Unicode*>(QString::fromUtf8(cells[i]).utf16())));
        bodyText->insertString(bodyText->getEnd(), rtl::OUString(reinterpret_cast<const sal_Unicode*>(QString::fromUtf8(after).utf16())), false);
    }

    // A note or comment made through the office's own calls.
    void addFootnote(const uno::Reference<frame::XModel>& model, const char* body)
    {
        // The note is inserted at the end of the body first and given its text afterwards, through
        // its own XText.
        uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
        uno::Reference<text::XFootnote> note(factory->createInstance("com.sun.star.text.Footnote"), uno::UNO_QUERY_THROW);
        auto bodyText = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
        bodyText->insertTextContent(bodyText->getEnd(), uno::Reference<text::XTextContent>(note, uno::UNO_QUERY_THROW), false);
        uno::Reference<text::XText>(note, uno::UNO_QUERY_THROW)->setString(rtl::OUString::createFromAscii(body));
    }

    // A flag of the page style the document's text is in.
    static bool pageStyleFlag(const uno::Reference<frame::XModel>& model, const char* name)
    {
        // Reads the flag from the first page style the office reports as in use; the result is
        // false when no style is in use or the property holds no bool.
        auto families = uno::Reference<style::XStyleFamiliesSupplier>(model, uno::UNO_QUERY_THROW)->getStyleFamilies();
        uno::Reference<container::XNameAccess> pageStyles(families->getByName("PageStyles"), uno::UNO_QUERY_THROW);
        for (const auto& styleName : pageStyles->getElementNames()) {
            uno::Reference<style::XStyle> style(pageStyles->getByName(styleName), uno::UNO_QUERY_THROW);
            if (style->isInUse()) {
                bool value = false;
                uno::Reference<beans::XPropertySet>(style, uno::UNO_QUERY_THROW)
                        ->getPropertyValue(rtl::OUString::createFromAscii(name))
                    >>= value;
                return value;
            }
        }
        return false;
    }

    // A 1 x 1 white 24-bit bitmap.
    QString pictureFile() const
    {
        // The same file is rewritten on each call; the name is returned even if the file could not
        // be opened.
        const QString name = file(QStringLiteral("~cp1.bmp"));
        QFile picture(name);
        if (picture.open(QIODevice::WriteOnly))
            picture.write(QByteArray::fromHex("424d3a0000000000000036000000280000000100000001000000010018000000000004000000130b"
                                              "0000130b00000000000000000000ffffff00"));
        return name;
    }

    // The reference form of dynamic_cast throws std::bad_cast when the document is not an
    // LoDocumentCore.
    uno::Reference<frame::XModel> modelOf(const std::shared_ptr<TextDocument>& document)
    {
        return dynamic_cast<libreoffice::LoDocumentCore&>(*document).model();
    }
};

TEST_F(Writer, StoryTextHasParagraphsAsNewlines)
{
    auto doc = document(QStringLiteral("ab"));
    auto body = doc->Content();
    // Made before the office appends a paragraph, so the last check sees how this range treats
    // text added after it.
    auto end = body->Range(2, 2);
    uno::Reference<text::XTextDocument> model(modelOf(doc), uno::UNO_QUERY_THROW);
    model->getText()->insertControlCharacter(model->getText()->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
    model->getText()->insertString(model->getText()->getEnd(), "cd", false);
    EXPECT_EQ(body->Text(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(body->Length(), 5);
    // Range(1, 4) crosses the paragraph break: b at 1, the break at 2, c at 3.
    EXPECT_EQ(body->Range(1, 4)->Text(), QStringLiteral("b\nc"));
    EXPECT_EQ(body->Type(), StoryType::MainText);
    EXPECT_EQ(end->Start(), 5) << "an empty range at the end stays at the end";
}

TEST_F(Writer, RangesMoveRelativelyAcrossParagraphs)
{
    auto body = document(text(u"甲乙\n丙丁戊"))->Content();
    auto range = body->Range(1, 2);
    // The checks expect Move to collapse the range and move it: from [1, 2) over 乙, two steps from
    // its end pass the break at 2 and leave an empty range at 4, before 丁.
    range->Move(2);
    EXPECT_EQ(range->Start(), 4);
    EXPECT_EQ(range->End(), 4);
    range->MoveEnd(2);
    EXPECT_EQ(range->Text(), text(u"丁戊"));
    range->SetText(QStringLiteral("X"));
    // Going back, the move counts from the start: 4 - 3 gives the empty range at 1, and MoveEnd(1)
    // takes in 乙.
    range->Move(-3);
    range->MoveEnd(1);
    EXPECT_EQ(range->Text(), text(u"乙"));
    range->MoveEnd(-1);
    EXPECT_EQ(range->Length(), 0);
    EXPECT_EQ(body->Text(), text(u"甲乙\n丙X"));
}

TEST_F(Writer, RangesFollowEditsAndCoverTheirNewText)
{
    auto body = document(text(u"甲乙丙丁"))->Content();
    auto watched = body->Range(2, 3);
    auto edited = body->Range(0, 1);
    // Three characters over one grow the text by two, so the watched range over 丙 moves from 2 to
    // 4, and Collapse(true) leaves it empty at its old end, 5.
    edited->SetText(QStringLiteral("XYZ"));
    EXPECT_EQ(body->Text(), text(u"XYZ乙丙丁"));
    EXPECT_EQ(edited->Start(), 0);
    EXPECT_EQ(edited->End(), 3);
    EXPECT_EQ(watched->Text(), text(u"丙"));
    EXPECT_EQ(watched->Start(), 4);
    watched->Collapse(true);
    EXPECT_EQ(watched->Start(), 5);
    EXPECT_EQ(watched->Length(), 0);
}

TEST_F(Writer, ManyEditsInOneStoryKeepEveryPlace)
{
    // One range walks forward writing over each "#", growing and shrinking
    // the text; new ranges then go back over what was written. Each range's
    // office text shows where the positions put it.
    const QString pair = QString::fromUtf16(u"\U00020000");
    QString expected;
    // 24 groups of three characters: a surrogate pair in every third group and 甲 otherwise, then
    // #, then 乙 or, in every sixth group, a paragraph break. Groups take 4 or 3 positions.
    for (int k = 0; k < 24; ++k)
        expected += (k % 3 == 0 ? pair : QStringLiteral("甲")) + QStringLiteral("#") + (k % 6 == 5 ? u'\n' : u'乙');
    auto body = document(expected)->Content();
    ASSERT_EQ(body->Text(), expected);
    auto walker = body->Range(0, 0);
    // The # marks are written over alternately with 寫 and with five units (pair, 字, pair), and
    // `expected` gets the same edit. The search resumes after the value written, so its own
    // characters are never scanned again.
    for (qsizetype at = expected.indexOf(u'#'), k = 0; at >= 0; at = expected.indexOf(u'#', at), ++k) {
        const QString value = k % 2 == 0 ? QStringLiteral("寫") : pair + QStringLiteral("字") + pair;
        // Moving by the distance from the walker's end to `at` lands the empty walker on the #.
        walker->Move(int(at) - walker->End());
        walker->MoveEnd(1);
        ASSERT_EQ(walker->Text(), QStringLiteral("#")) << at;
        walker->SetText(value);
        expected.replace(at, 1, value);
        at += value.size();
    }
    // Ranges over whole characters: Writer's cursors step over a pair at once.
    const auto characterStart = [&](int at) { return at > 0 && expected[at].isLowSurrogate() ? at - 1 : at; };
    // Walks back from three units before the end in steps of about seven. At each place it reads
    // three units, then replaces the character at `start` (one unit, or both of a pair) by 回.
    // Going backwards leaves the positions still to be visited where they were.
    for (int start = characterStart(int(expected.size()) - 3); start >= 0; start = characterStart(start - 7)) {
        const int end = characterStart(start + 3);
        EXPECT_EQ(body->Range(start, end)->Text(), expected.mid(start, end - start)) << start;
        const int length = expected[start].isHighSurrogate() ? 2 : 1;
        body->Range(start, start + length)->SetText(QStringLiteral("回"));
        expected.replace(start, length, QStringLiteral("回"));
    }
    EXPECT_EQ(body->Range(0, int(expected.size()))->Text(), expected);
    EXPECT_EQ(body->Text(), expected);
}

TEST_F(Writer, FontsArePerCharacterAndTheAsianNameIsRead)
{
    auto body = document(text(u"甲乙丙"))->Content();
    body->Range(1, 2)->SetFontName(text(u"標楷體外字集一"));
    EXPECT_EQ(body->Range(1, 2)->FontName(), text(u"標楷體外字集一"));
    EXPECT_NE(body->Range(0, 1)->FontName(), text(u"標楷體外字集一"));
    EXPECT_EQ(body->Range(2, 2)->FontName(), text(u"標楷體外字集一")) << "an empty range reads the character before it";
    // Format is read, four of its fields are changed and it is written back, so the remaining
    // fields keep what the office had.
    CharFormat format = body->Range(0, 1)->Format();
    format.fontName = QStringLiteral("gkp98m");
    format.size = 18;
    format.bold = true;
    format.color = 0x0000FF; // red
    body->Range(0, 1)->SetFormat(format);
    const CharFormat read = body->Range(0, 1)->Format();
    EXPECT_EQ(read.fontName, QStringLiteral("gkp98m"));
    EXPECT_EQ(read.size, 18);
    EXPECT_TRUE(read.bold);
    EXPECT_EQ(read.color, 0x0000FFu);
}

// A file name holding the non-ASCII ☆ and the office filter name to save it with.
struct SaveCase {
    const char* name;
    const char* format;
};

class WriterFiles : public Writer, public testing::WithParamInterface<SaveCase> {};

// A private-use character with a font of its own must survive a save and reopen in each Word
// format, and saving must also rename the document and record its format.
TEST_P(WriterFiles, SaveAsKeepsTextFontsAndTheNewName)
{
    auto doc = document(text(u"x\uF6A3y"));
    doc->Content()->Range(1, 2)->SetFontName(text(u"標楷體外字集二"));
    EXPECT_FALSE(doc->Saved());
    const QString name = file(QString::fromUtf8(GetParam().name));
    doc->SaveAs(name, QString::fromLatin1(GetParam().format));
    EXPECT_TRUE(doc->Saved());
    EXPECT_EQ(doc->FullName(), name);
    EXPECT_EQ(doc->Name(), QFileInfo(name).fileName());
    EXPECT_EQ(doc->Path(), folder.path());
    EXPECT_EQ(doc->SaveFormat(), QString::fromLatin1(GetParam().format));
    doc->Close();

    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Content()->Text(), text(u"x\uF6A3y"));
    EXPECT_EQ(reopened->Content()->Range(1, 2)->FontName(), text(u"標楷體外字集二"));
    EXPECT_EQ(application(HostKind::Word).ActiveDocument(), reopened);
}

// Names the cases doc or docx by whether the filter name holds 2007, since names with ☆ or spaces
// are not valid gtest parameter names.
INSTANTIATE_TEST_SUITE_P(Formats, WriterFiles,
                         testing::Values(SaveCase{"report☆.doc", "MS Word 97"}, SaveCase{"report☆.docx", "MS Word 2007 XML"}),
                         [](const auto& info) { return std::string(info.param.format).find("2007") == std::string::npos ? "doc" : "docx"; });

TEST_F(Writer, SaveCopyAsLeavesTheDocumentAsItIs)
{
    auto doc = document(QStringLiteral("source"));
    const QString source = file(QStringLiteral("source.docx"));
    doc->SaveAs(source);
    // The document has its own file by now, so this edit must stay unsaved after the copy, and the
    // document must keep its file name even though the copy holds the edit.
    doc->Content()->Range(0, 0)->SetText(QStringLiteral("changed "));
    const QString copy = file(QStringLiteral("source☆.doc"));
    doc->SaveCopyAs(copy, WordBinaryFormat);
    EXPECT_EQ(doc->FullName(), source);
    EXPECT_FALSE(doc->Saved()) << "the changes stay unsaved in the document";
    auto opened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(copy));
    EXPECT_EQ(opened->Content()->Text(), QStringLiteral("changed source"));
    EXPECT_EQ(opened->SaveFormat(), WordBinaryFormat);
}

// A file opened to be read and closed again (a copy's record of the document
// it was made from) gets no window for the office to draw, and the document
// the application works on stays its active one.
TEST_F(Writer, AFileOpenedToReadHasNoWindowAndLeavesTheActiveDocument)
{
    libreoffice::LoApplication word(office().context(), HostKind::Word); // visible, as the add-in's
    const QString name = file(QStringLiteral("read.docx"));
    auto written = document(QStringLiteral("read"));
    written->SaveAs(name);
    written->Close();
    // Opened after `written` is closed, so `active` is the document this application works on.
    const auto active = word.Open(file(QStringLiteral("read.docx")));
    active->SaveAs(file(QStringLiteral("active.docx")));
    // What the office was asked to load it as.
    const auto windowShown = [](const std::shared_ptr<Document>& document) {
        // A document loaded without a Hidden argument counts as shown.
        for (const auto& argument : dynamic_cast<libreoffice::LoDocumentCore&>(*document).model()->getArgs())
            if (argument.Name == "Hidden")
                return !argument.Value.get<bool>();
        return true;
    };
    ASSERT_TRUE(windowShown(active)) << "a file opened to work on is shown";

    // OpenToRead opens the same file `active` came from, yet must neither show it nor make it
    // active, before or after it is closed.
    const auto read = std::dynamic_pointer_cast<TextDocument>(word.OpenToRead(name));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Content()->Text(), QStringLiteral("read"));
    EXPECT_FALSE(windowShown(read));
    EXPECT_EQ(word.ActiveDocument(), active);
    read->Close();
    EXPECT_EQ(word.ActiveDocument(), active);
}

TEST_F(Writer, SaveOfADocumentWithoutAFileLeavesItWithoutOne)
{
    auto doc = document(QStringLiteral("new"));
    // Saving a document without a file must leave it without one, and opening a file that is not
    // there must throw OfficeError.
    doc->Save();
    EXPECT_TRUE(doc->Path().isEmpty());
    EXPECT_THROW(application(HostKind::Word).Open(file(QStringLiteral("missing.doc"))), OfficeError);
}

TEST_F(Writer, TableCellsArePartOfTheTextAndItsPositions)
{
    auto doc = document(QStringLiteral("top"));
    addTable(modelOf(doc), {"a\uE001", "b", "", "\uE003d"}, "x\uE002");
    const QString name = file(QStringLiteral("table.doc"));
    doc->SaveAs(name, WordBinaryFormat);
    doc->Close();
    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    ASSERT_TRUE(reopened);
    auto body = reopened->Content();
    // Each cell ends in a break, as a paragraph does: top is at 0 to 2 with its break at 3, a at
    // 4, U+E001 at 5, b at 7, the empty cell's break at 9, U+E003 at 10, x at 13 and U+E002 at 14.
    ASSERT_EQ(body->Text(), text(u"top\na\uE001\nb\n\n\uE003d\nx\uE002"));

    auto inCell = body->Range(5, 6);
    auto afterTable = body->Range(14, 15);
    EXPECT_EQ(inCell->Text(), text(u"\uE001"));
    EXPECT_EQ(afterTable->Text(), text(u"\uE002"));
    EXPECT_EQ(body->Range(10, 11)->Text(), text(u"\uE003"));
    EXPECT_EQ(body->Range(0, 5)->Text(), QStringLiteral("top")) << "a range ends where its part of the text ends";
    EXPECT_EQ(inCell->Start(), 5);
    EXPECT_EQ(afterTable->Start(), 14);

    auto walker = body->Range(0, 1);
    // Forward moves count from the end and backward moves from the start: [0, 1) moved 4 lands at
    // 5 in A1, [5, 6) moved 4 lands at 10 in A2, and [10, 11) moved -6 lands at 4.
    walker->Move(4);
    walker->MoveEnd(1);
    EXPECT_EQ(walker->Text(), text(u"\uE001")) << "a move into a cell";
    walker->Move(4);
    walker->MoveEnd(1);
    EXPECT_EQ(walker->Text(), text(u"\uE003")) << "a move over a cell into the next row";
    EXPECT_EQ(walker->Start(), 10);
    walker->Move(-6);
    walker->MoveEnd(1);
    EXPECT_EQ(walker->Text(), QStringLiteral("a"));
    walker->MoveEnd(-2);
    EXPECT_EQ(walker->Start(), 3) << "an end moved before the start takes it along, out of the cell";
    EXPECT_EQ(walker->Length(), 0);

    // XY over the one character in A1 grows the text by one, so the range after the table moves
    // from 14 to 15.
    inCell->SetText(QStringLiteral("XY"));
    EXPECT_EQ(inCell->Start(), 5);
    EXPECT_EQ(inCell->End(), 7);
    EXPECT_EQ(afterTable->Start(), 15) << "a range after the table follows the edit";
    afterTable->SetText(QStringLiteral("Z"));
    EXPECT_EQ(body->Text(), text(u"top\naXY\nb\n\n\uE003d\nxZ"));
    // Text written into the cell is expected to be in the same font as the first character of the
    // body.
    EXPECT_EQ(inCell->Format().fontName, body->Range(0, 1)->Format().fontName);
}

// A text page's drawing text boxes keep their texts as a slide's shapes do,
// even in a document with tables, and a frame's text holds tables of its own:
// the grouped boxes read and write as texts without tables, and the frame's
// text has its table's cells in their places.
TEST_F(Writer, TextBoxesAreTextsWithoutTablesAndFramesHoldTables)
{
    auto doc = document(QStringLiteral("top"));
    const auto model = modelOf(doc);
    addTable(model, {"a", "b", "c", "d"}, "x");
    uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
    auto page = uno::Reference<drawing::XDrawPageSupplier>(model, uno::UNO_QUERY_THROW)->getDrawPage();
    auto boxes = drawing::ShapeCollection::create(office().context());
    // Two text boxes are anchored to the paragraph, added to the document's draw page and
    // collected for grouping.
    for (int i = 0; i < 2; ++i) {
        uno::Reference<drawing::XShape> box(factory->createInstance("com.sun.star.drawing.TextShape"), uno::UNO_QUERY_THROW);
        box->setSize(awt::Size(4000, 1500));
        // Writer groups only shapes that are not anchored as a character
        uno::Reference<beans::XPropertySet>(box, uno::UNO_QUERY_THROW)
            ->setPropertyValue("AnchorType", uno::Any(text::TextContentAnchorType_AT_PARAGRAPH));
        page->add(box);
        boxes->add(box);
    }
    uno::Reference<drawing::XShapeGrouper>(page, uno::UNO_QUERY_THROW)->group(boxes);
    uno::Reference<text::XText> frame(factory->createInstance("com.sun.star.text.TextFrame"), uno::UNO_QUERY_THROW);
    auto body = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
    body->insertTextContent(body->getEnd(), uno::Reference<text::XTextContent>(frame, uno::UNO_QUERY_THROW), false);
    // The frame's text gets a one-row table of its own between "before" and "after", with U+E001
    // in B1 and A1 left empty.
    frame->setString("before");
    frame->insertControlCharacter(frame->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
    uno::Reference<text::XTextTable> table(factory->createInstance("com.sun.star.text.TextTable"), uno::UNO_QUERY_THROW);
    table->initialize(1, 2);
    frame->insertTextContent(frame->getEnd(), uno::Reference<text::XTextContent>(table, uno::UNO_QUERY_THROW), false);
    uno::Reference<text::XText>(table->getCellByName("B1"), uno::UNO_QUERY_THROW)->setString(libreoffice::toOUString(text(u"\uE001")));
    frame->insertString(frame->getEnd(), "after", false);

    std::shared_ptr<Shape> group, frameShape;
    // The document is expected to hold only the group and the frame, so any shape that is not a
    // group is taken as the frame.
    for (const auto& shape : doc->Shapes())
        (shape->Type() == GroupShapeType ? group : frameShape) = shape;
    ASSERT_TRUE(group && frameShape);
    const auto grouped = group->GroupItems();
    ASSERT_EQ(grouped.size(), 2u);
    // The two grouped boxes go to the shared flat-text checks, one checking ranges and one
    // checking written fonts.
    expectFlatRanges(*grouped[0]->TextFrame());
    expectWrittenFonts(*grouped[1]->TextFrame());

    const auto inFrame = frameShape->TextFrame();
    ASSERT_EQ(inFrame->Text(), text(u"before\n\n\uE001\nafter"));
    // U+E001 sits at 8, after "before" (0 to 5), its break at 6 and the empty A1's break at 7. XY
    // over it must land in B1 and move "after" from 10 to 11.
    inFrame->Range(8, 9)->SetText(QStringLiteral("XY"));
    EXPECT_EQ(uno::Reference<text::XText>(table->getCellByName("B1"), uno::UNO_QUERY_THROW)->getString(), rtl::OUString("XY"));
    EXPECT_EQ(inFrame->Range(11, 16)->Text(), QStringLiteral("after"));
}

TEST_F(Writer, NotesCommentsAndHeadersAreStories)
{
    auto doc = document(QStringLiteral("body"));
    addFootnote(modelOf(doc), "foot");
    auto notes = doc->Footnotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->Text(), QStringLiteral("foot"));
    EXPECT_EQ(notes[0]->Type(), StoryType::Footnotes);
    // The note's story is edited and then read from a fresh Footnotes() call, so the edit is seen
    // as the office holds it.
    notes[0]->Range(0, 1)->SetText(QStringLiteral("F"));
    EXPECT_EQ(doc->Footnotes()[0]->Text(), QStringLiteral("Foot"));
    EXPECT_TRUE(doc->Endnotes().empty());
    EXPECT_TRUE(doc->Comments().empty());

    auto sections = doc->Sections();
    ASSERT_EQ(sections.size(), 1u);
    auto header = sections[0]->Header(HeaderFooterIndex::Primary)->Range();
    // The header story of the only section is written, then read back through a new Header() call.
    header->Content()->SetText(QStringLiteral("head"));
    EXPECT_EQ(sections[0]->Header(HeaderFooterIndex::Primary)->Range()->Text(), QStringLiteral("head"));
    EXPECT_EQ(header->Type(), StoryType::PrimaryHeader);
}

TEST_F(Writer, AFooterThatIsOffReadsEmptyAndStaysOffUntilWritten)
{
    auto doc = document(QStringLiteral("body"));
    const QString name = file(QStringLiteral("plain.doc"));
    {
        auto footer = doc->Sections()[0]->Footer(HeaderFooterIndex::Primary)->Range();
        // Selecting and reading the footer of a page style whose footer is off must not turn it
        // on.
        footer->Content()->Select();
        EXPECT_EQ(footer->Text(), QString());
        EXPECT_EQ(footer->Content()->Text(), QString());
        EXPECT_EQ(footer->Type(), StoryType::PrimaryFooter);
        EXPECT_FALSE(pageStyleFlag(modelOf(doc), "FooterIsOn")) << "reading leaves the page style as it is";
        doc->SaveAs(name, WordBinaryFormat);
        doc->Close();
    }
    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(pageStyleFlag(modelOf(reopened), "FooterIsOn")) << "the saved file has no footer";
    EXPECT_FALSE(pageStyleFlag(modelOf(reopened), "HeaderIsOn"));

    auto footer = reopened->Sections()[0]->Footer(HeaderFooterIndex::Primary)->Range();
    auto range = footer->Content();
    // Only a write turns the footer on; the range taken before the write must read the new text
    // too.
    range->SetText(QStringLiteral("foot"));
    EXPECT_TRUE(pageStyleFlag(modelOf(reopened), "FooterIsOn")) << "a write turns the footer on";
    EXPECT_EQ(footer->Text(), QStringLiteral("foot"));
    EXPECT_EQ(range->Text(), QStringLiteral("foot"));
    EXPECT_EQ(reopened->Sections()[0]->Footer(HeaderFooterIndex::Primary)->Range()->Text(), QStringLiteral("foot"));
}

TEST_F(Writer, ViewSelectionTakesTypingAndCollapsesAfterIt)
{
    auto doc = document(QStringLiteral("a word b"));
    doc->Content()->Range(2, 6)->Select();
    auto& selection = doc->ActiveWindow().selection();
    ASSERT_EQ(selection.Type(), SelectionType::Text);
    EXPECT_EQ(selection.Range()->Text(), QStringLiteral("word"));
    selection.Range()->SetText(text(u"\uEDC7"));
    selection.CollapseToEnd();
    EXPECT_EQ(doc->Content()->Text(), text(u"a \uEDC7 b"));
    auto caret = selection.Range();
    EXPECT_EQ(caret->Start(), 3);
    EXPECT_EQ(caret->End(), 3);
}

TEST_F(Writer, InlinePicturesKeepTheirDescription)
{
    auto doc = document(QStringLiteral("ab"));
    // The picture is added at 1, between a and b, and given a description before the save as docx.
    // After the reopen it must be the one inline shape, still at 1.
    auto added = doc->AddPicture(*doc->Content()->Range(1, 1), pictureFile());
    added->SetAlternativeText(text(u"●＝木"));
    const QString name = file(QStringLiteral("p.docx"));
    doc->SaveAs(name);
    doc->Close();
    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    auto pictures = reopened->InlineShapes();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->AlternativeText(), text(u"●＝木"));
    EXPECT_EQ(pictures[0]->Range()->Start(), 1);
    pictures[0]->Delete();
    EXPECT_TRUE(reopened->InlineShapes().empty());
    EXPECT_EQ(reopened->Content()->Text(), QStringLiteral("ab"));
}

TEST_F(Writer, PicturesAndSurrogatePairsTakeTheirPlacesInPositions)
{
    const QString picture = QString(QChar(0xFFFC));
    const QString pair = QString::fromUtf16(u"\U00020000");
    auto doc = document(QStringLiteral("a") + pair + QStringLiteral("bc"));
    auto place = doc->Content()->Range(3, 3);
    doc->AddPicture(*place, pictureFile());
    EXPECT_EQ(place->Text(), QString()) << "the range covers the picture";
    EXPECT_EQ(place->End(), 4);
    // Range(5, 6) covers c, which the next check expects the picture to take the place of; a
    // before it, the pair at 1 and 2, the first picture at 3 and b at 4.
    auto second = doc->AddPicture(*doc->Content()->Range(5, 6), pictureFile());
    auto body = doc->Content();
    ASSERT_EQ(body->Text(), QStringLiteral("a") + pair + picture + QStringLiteral("b") + picture);
    EXPECT_EQ(body->Range(1, 3)->Text(), pair);
    EXPECT_EQ(body->Range(4, 5)->Text(), QStringLiteral("b"));
    EXPECT_EQ(second->Range()->Start(), 5) << "a picture after another picture";
    EXPECT_EQ(doc->InlineShapes().at(1)->Range()->Start(), 5);

    auto range = body->Range(0, 1);
    // From [0, 1), a move of 3 from the end gives the empty range at 4, and MoveEnd(1) takes in b.
    range->Move(3);
    range->MoveEnd(1);
    EXPECT_EQ(range->Text(), QStringLiteral("b"));
    EXPECT_EQ(range->Start(), 4);
    range->SetText(QStringLiteral("XY"));
    // XY over b grows the text by one, so the second picture is expected to move from 5 to 6.
    EXPECT_EQ(second->Range()->Start(), 6) << "pictures behind an edit move with it";
    second->Delete();
    EXPECT_EQ(body->Text(), QStringLiteral("a") + pair + picture + QStringLiteral("XY"));
    range->Move(-3);
    EXPECT_EQ(range->Start(), 1);
}

TEST_F(Writer, NoteAnchorsAndFieldsTakeOnePositionEach)
{
    auto doc = document(QStringLiteral("x"));
    // Ten notes follow x: notes 1 to 9 show their digit and note 10 one mark, so after the field's
    // mark, y sits at 12.
    for (int note = 1; note <= 10; ++note)
        addFootnote(modelOf(doc), "n");
    uno::Reference<lang::XMultiServiceFactory> factory(modelOf(doc), uno::UNO_QUERY_THROW);
    uno::Reference<text::XTextContent> field(factory->createInstance("com.sun.star.text.textfield.Author"), uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> fieldProperties(field, uno::UNO_QUERY_THROW);
    // The field is fixed to the content ABC, and the body is expected to read it as one mark
    // whatever its text.
    fieldProperties->setPropertyValue("IsFixed", uno::Any(true));
    fieldProperties->setPropertyValue("Content", uno::Any(rtl::OUString("ABC")));
    auto bodyText = uno::Reference<text::XTextDocument>(modelOf(doc), uno::UNO_QUERY_THROW)->getText();
    bodyText->insertTextContent(bodyText->getEnd(), field, false);
    bodyText->insertString(bodyText->getEnd(), "yz", false);

    const QString mark = QString(QChar(0xFFFC));
    auto body = doc->Content();
    // x at 0, the digits at 1 to 9, the tenth note's mark at 10, the field's mark at 11, then yz.
    ASSERT_EQ(body->Text(), QStringLiteral("x123456789") + mark + mark + QStringLiteral("yz"))
        << "a note's number of one digit stands as it is; a longer one and a field's result stand as one mark";
    EXPECT_EQ(body->Range(12, 13)->Text(), QStringLiteral("y"));
    auto range = body->Range(0, 1);
    range->Move(11);
    range->MoveEnd(2);
    EXPECT_EQ(range->Text(), QStringLiteral("yz"));
    range->SetText(QStringLiteral("Q"));
    EXPECT_EQ(doc->Content()->Text(), QStringLiteral("x123456789") + mark + mark + QStringLiteral("Q"));
    EXPECT_EQ(doc->Footnotes().size(), 10u);
}

// A comment of a file is read and written through its story; its anchor
// takes one position of the body, and a Word file keeps the comment written.
TEST_F(Writer, ACommentsAnchorTakesOnePositionAndAWordFileKeepsTheComment)
{
    // A document with a comment as a Word user's file brings it: "x", the
    // comment's anchor holding 甲 U+F6A4 乙, "yz".
    const QString source = file(QStringLiteral("commented.rtf"));
    {
        QFile rtf(source);
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi\\deff0 x{\\*\\atnid gk}{\\*\\atnauthor gk}\\chatn"
                  "{\\*\\annotation{\\*\\atndate 0}\\pard \\u30002?\\u-2396?\\u20057?}yz\\par}");
    }
    // The RTF is opened through the Word application, which must give its annotation as the
    // document's one comment.
    auto doc = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(source));
    ASSERT_TRUE(doc);
    const QString formula = QStringLiteral("甲") + QChar(0xF6A4) + QStringLiteral("乙");
    const auto comments = doc->Comments();
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->Text(), formula) << "a comment of a file reads as its text";
    // Writing over all three characters of the comment's story (甲, U+F6A4, 乙) leaves only 丙, and
    // the office is checked before and after WriteComments.
    comments[0]->Range(0, 3)->SetText(QStringLiteral("丙"));
    EXPECT_EQ(commentsOf(modelOf(doc)), QStringList{formula}) << "written only with the document's comments";
    doc->WriteComments();
    EXPECT_EQ(commentsOf(modelOf(doc)), QStringList{QStringLiteral("丙")});

    auto body = doc->Content();
    // The body's comment anchor takes position 1, so y is at 2, and an edit there must keep the
    // mark in place.
    ASSERT_EQ(body->Text(), QStringLiteral("x") + QChar(0xFFFC) + QStringLiteral("yz")) << "the anchor is one mark";
    auto range = body->Range(2, 3);
    EXPECT_EQ(range->Text(), QStringLiteral("y"));
    range->SetText(QStringLiteral("Y"));
    EXPECT_EQ(doc->Content()->Text(), QStringLiteral("x") + QChar(0xFFFC) + QStringLiteral("Yz"));

    const QString name = file(QStringLiteral("commented.doc"));
    doc->SaveAs(name, WordBinaryFormat);
    doc->Close();
    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(commentsOf(modelOf(reopened)), QStringList{QStringLiteral("丙")}) << "a Word file keeps its comment";
    EXPECT_EQ(reopened->Content()->Text(), QStringLiteral("x") + QChar(0xFFFC) + QStringLiteral("Yz"));
}

// A comment over text takes one position, where the office's cursors step
// over it, and leaves the text it spans as it is.
TEST_F(Writer, ACommentOverTextTakesOnePositionAndKeepsItsText)
{
    auto doc = document(QStringLiteral("前後文字"));
    addComment(modelOf(doc), 1, 2, QStringLiteral("評"), 0, 0, QStringLiteral("作者"), QStringLiteral("ZZ"));
    const auto body = doc->Content();
    // The mark follows the text the comment spans, at 3, so 字 moves to 4. Edits on either side
    // keep the anchor over 後 and the edited third character.
    ASSERT_EQ(body->Text(), QStringLiteral("前後文") + QChar(0xFFFC) + QStringLiteral("字"));
    body->Range(4, 5)->SetText(QStringLiteral("子"));
    body->Range(2, 3)->SetText(QStringLiteral("丈"));
    EXPECT_EQ(doc->Content()->Text(), QStringLiteral("前後丈") + QChar(0xFFFC) + QStringLiteral("子"));
    ASSERT_EQ(commentsSeen(modelOf(doc)).size(), 1u);
    EXPECT_EQ(commentsSeen(modelOf(doc))[0].anchor, QStringLiteral("後丈"));
}

// A run's copy has its undo locked while it is converted: comments written
// then leave nothing behind in the Word file, and the undo stays locked.
TEST_F(Writer, CommentsWrittenWhileUndoIsLockedLeaveNothingBehind)
{
    auto doc = document(QStringLiteral("正文 字"));
    // The first comment spans 正文 and its text 評\n粗體 has 粗體 in bold; the second is a point comment
    // at 3 without bold.
    addComment(modelOf(doc), 0, 2, QStringLiteral("評\n粗體"), 2, 4, QStringLiteral("作者"), QStringLiteral("ZZ"));
    addComment(modelOf(doc), 3, 0, QStringLiteral("點"), 0, 0, QStringLiteral("別人"), QStringLiteral("BR"));
    const QString name = file(QStringLiteral("locked.docx"));
    doc->SaveAs(name, WordOpenXmlFormat);
    doc->Close();
    auto copy = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    ASSERT_TRUE(copy);
    const auto undo = uno::Reference<document::XUndoManagerSupplier>(modelOf(copy), uno::UNO_QUERY_THROW)->getUndoManager();
    undo->lock();
    // Each comment's first character becomes 丙, so the texts written are 丙\n粗體 and 丙.
    for (const auto& comment : copy->Comments())
        comment->Range(0, 1)->SetText(QStringLiteral("丙"));
    copy->WriteComments();
    EXPECT_TRUE(undo->isLocked());
    undo->unlock();
    copy->Save();
    copy->Close();

    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    ASSERT_TRUE(reopened);
    auto seen = commentsSeen(modelOf(reopened));
    // Sorting by author keeps the comparison independent of the order in which the reopened file
    // gives its fields.
    std::ranges::sort(seen, {}, [](const SeenComment& comment) { return comment.author; });
    const std::vector<SeenComment> written{{QStringLiteral("丙\n粗體"), QStringLiteral("粗體"), QStringLiteral("作者"), QStringLiteral("ZZ"), QStringLiteral("正文")},
                                           {QStringLiteral("丙"), {}, QStringLiteral("別人"), QStringLiteral("BR"), {}}};
    EXPECT_EQ(seen, written);
}

// A comment written is made anew, and keeps all a user sees of it: its
// paragraphs and bold, its author and initials, what it is anchored over,
// also in the Word and OpenDocument files; the font set on its new text;
// the write is one undo step inside the undo context it is made in.
TEST_F(Writer, AWrittenCommentKeepsItsFormatsAuthorAndAnchorAndIsUndoneAtOnce)
{
    auto doc = document(QStringLiteral("前後文字"));
    const auto model = modelOf(doc);
    const QString formula = QStringLiteral("甲") + QChar(0xF6A4) + QStringLiteral("乙");
    // The first comment spans 後文, with bold on [3, 4), the 粗 after the three-character formula;
    // the second is a point comment at 3 holding the formula only.
    addComment(model, 1, 2, formula + QStringLiteral("粗\n次段"), 3, 4, QStringLiteral("作者"), QStringLiteral("ZZ"));
    addComment(model, 3, 0, formula, 0, 0, QStringLiteral("別人"), QStringLiteral("BR"));
    const auto byAuthor = [](std::vector<SeenComment> comments) {
        std::ranges::sort(comments, {}, [](const SeenComment& comment) { return comment.author; });
        return comments;
    };
    const auto before = byAuthor(commentsSeen(model));
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].anchor, QStringLiteral("後文")) << "a comment over text";
    EXPECT_EQ(before[0].bold, QStringLiteral("粗"));

    const auto undo = uno::Reference<document::XUndoManagerSupplier>(model, uno::UNO_QUERY_THROW)->getUndoManager();
    // The count is taken before the context is entered, so the check at the end sees one step for
    // the whole context however many edits WriteComments makes inside it.
    const int steps = undo->getAllUndoActionTitles().getLength();
    undo->enterUndoContext("構字式轉成字形");
    for (const auto& comment : doc->Comments()) {
        comment->Range(0, 3)->SetText(QStringLiteral("丙"));
        comment->Range(0, 1)->SetFontName(QStringLiteral("標楷體"));
    }
    doc->WriteComments();
    undo->leaveUndoContext();

    auto written = before;
    written[0].text = QStringLiteral("丙粗\n次段");
    written[1].text = QStringLiteral("丙");
    EXPECT_EQ(byAuthor(commentsSeen(model)), written);
    // Each comment's first character, 丙, must carry the font set through its story before the
    // write, read back as its Asian font name.
    for (const auto& field : libreoffice::commentFields(model)) {
        const uno::Reference<text::XText> inside(field->getPropertyValue("TextRange"), uno::UNO_QUERY_THROW);
        auto first = inside->createTextCursor();
        first->gotoStart(false);
        first->goRight(1, true);
        rtl::OUString font;
        uno::Reference<beans::XPropertySet>(first, uno::UNO_QUERY_THROW)->getPropertyValue("CharFontNameAsian") >>= font;
        EXPECT_EQ(libreoffice::toQString(font), QStringLiteral("標楷體"));
    }
    // A copy in each format is reopened and must show the same comments as the document itself.
    for (const auto& [name, format] : {std::pair{QStringLiteral("kept.docx"), WordOpenXmlFormat},
                                       std::pair{QStringLiteral("kept.odt"), QStringLiteral("writer8")}}) {
        doc->SaveCopyAs(file(name), format);
        auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(file(name)));
        ASSERT_TRUE(reopened);
        EXPECT_EQ(byAuthor(commentsSeen(modelOf(reopened))), written) << name.toStdString();
        reopened->Close();
    }

    EXPECT_EQ(undo->getAllUndoActionTitles().getLength(), steps + 1) << "one undo step";
    // One undo must revert the whole context, bringing back the texts, bold and anchors read
    // before the edits.
    undo->undo();
    EXPECT_EQ(byAuthor(commentsSeen(model)), before) << "one undo gives the comments back";
}

// Comments at one place (a reply beside the comment it answers, over the
// same text or at the same point) keep their order when some or all of
// them are written: each new comment's mark takes the old one's place.
TEST_F(Writer, CommentsAtOnePlaceKeepTheirOrderWhenWritten)
{
    const QString base = file(QStringLiteral("order.docx"));
    {
        auto doc = document(QStringLiteral("前後文字"));
        const auto model = modelOf(doc);
        // Two comments over the same text and two point comments at one place, each pair made in
        // the order to keep.
        addComment(model, 1, 2, QStringLiteral("甲問"), 0, 0, QStringLiteral("問者"), QStringLiteral("W"));
        addComment(model, 1, 2, QStringLiteral("甲答"), 0, 0, QStringLiteral("答者"), QStringLiteral("D"));
        addComment(model, 5, 0, QStringLiteral("甲點"), 0, 0, QStringLiteral("點者"), QStringLiteral("P"));
        addComment(model, 5, 0, QStringLiteral("甲回"), 0, 0, QStringLiteral("回者"), QStringLiteral("H"));
        doc->SaveAs(base, WordOpenXmlFormat);
        doc->Close();
    }
    // Reads the authors of a file's comments in the order its fields come, the order each written
    // copy must keep.
    const auto authorsIn = [&](const QString& name) {
        auto doc = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
        QStringList authors;
        for (const auto& comment : commentsSeen(modelOf(doc)))
            authors += comment.author;
        doc->Close();
        return authors;
    };
    const QStringList order = authorsIn(base);
    ASSERT_EQ(order.size(), 4);

    // Each case rewrites one of the four comments, or all of them, in a fresh copy opened from
    // `base`; its saved copy must list the authors as `base` does.
    for (const std::vector<int>& written : std::vector<std::vector<int>>{{0}, {1}, {2}, {3}, {0, 1, 2, 3}}) {
        auto doc = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(base));
        const auto comments = doc->Comments();
        for (const int i : written)
            comments.at(i)->Range(0, 1)->SetText(QStringLiteral("丙"));
        doc->WriteComments();
        doc->SaveCopyAs(file(QStringLiteral("written.docx")), WordOpenXmlFormat);
        doc->Close();
        EXPECT_EQ(authorsIn(file(QStringLiteral("written.docx"))), order) << written.size() << " written, the first " << written[0];
    }
}

TEST_F(Writer, CommentsOnlyProtectionSurvivesTheOpenXmlFormat)
{
    auto doc = document(QStringLiteral("text"));
    EXPECT_EQ(doc->ProtectionType(), NoProtection);
    doc->Protect(AllowOnlyComments);
    // A second Protect of a document already protected must throw OfficeError; the protection then
    // has to come back from the saved docx.
    EXPECT_THROW(doc->Protect(AllowOnlyComments), OfficeError);
    const QString name = file(QStringLiteral("copy.docx"));
    doc->SaveAs(name);
    doc->Close();
    auto reopened = std::dynamic_pointer_cast<TextDocument>(application(HostKind::Word).Open(name));
    EXPECT_EQ(reopened->ProtectionType(), AllowOnlyComments);
}

} // namespace

namespace {

// The status bar's text is kept as the host's and shown in the active
// window's bar: a text replaces the one shown, a window opened meanwhile
// takes the text over, a window closed while showing it leaves nothing to
// end, and "" gives the bar back.
TEST_F(Writer, StatusBarTextIsShownInTheActiveWindowAndGivenBack)
{
    auto& writer = application(HostKind::Word);
    auto first = document(text(u"甲"));
    writer.SetStatusBar(text(u"構字式轉換中…"));
    writer.SetStatusBar(text(u"構字式轉換完畢"));
    EXPECT_EQ(writer.StatusBar(), text(u"構字式轉換完畢"));

    auto second = document(text(u"乙"));
    writer.SetStatusBar(text(u"構字式轉換中…"));
    // The second document is closed while its window shows the text; the next text must still be
    // taken and read back.
    second->Close();
    writer.SetStatusBar(text(u"構字式轉換完畢"));
    EXPECT_EQ(writer.StatusBar(), text(u"構字式轉換完畢"));
    writer.SetStatusBar(QString());
    EXPECT_EQ(writer.StatusBar(), QString());

    writer.SetStatusBar(text(u"構字式轉換中…"));
    first->Close();
    writer.SetStatusBar(QString()); // no window left to show it
    EXPECT_EQ(writer.StatusBar(), QString());
    EXPECT_EQ(document(text(u"丙"))->Content()->Text(), text(u"丙")) << "the office still answers";
}

// Each run of ours has an application of its own on one office. A run keeps
// the document it was started on, and then the one it opened, as its active
// document while another run opens one (which the office makes its current
// one); once its document is closed it follows the office's.
TEST_F(Writer, EachApplicationKeepsTheDocumentItActivatedOrOpenedWhileAnotherOpensOne)
{
    const auto started = newDocument(HostKind::Word);
    libreoffice::LoApplication first(office().context(), HostKind::Word);
    libreoffice::LoApplication second(office().context(), HostKind::Word);
    // `first` is made the owner of the started document, which it must keep as its active one
    // while `second` opens a file.
    first.Activate(started);
    const QString firstsName = file(QStringLiteral("first☆.docx"));
    const QString secondsName = file(QStringLiteral("second☆.docx"));
    // Both files are written through the fixture's application, not through `first` or `second`.
    document(text(u"甲"))->SaveAs(firstsName);
    document(text(u"乙"))->SaveAs(secondsName);

    const auto secondsCopy = second.Open(secondsName);
    EXPECT_EQ(second.ActiveDocument(), secondsCopy);
    EXPECT_EQ(first.ActiveDocument(), first.documentOf(started));

    const auto firstsCopy = first.Open(firstsName);
    EXPECT_EQ(first.ActiveDocument(), firstsCopy);
    EXPECT_EQ(second.ActiveDocument(), secondsCopy);

    // With its own document closed, `second` has nothing of its own and must report the office's
    // current document, the one `first` opened last.
    secondsCopy->Close();
    const auto current = second.ActiveDocument();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->FullName(), firstsName) << "the office's current one";
}

// An application that ends while screen updating is off (a run that a
// failure ended) leaves no document locked.
TEST_F(Writer, AnApplicationThatEndsUnlocksTheDocumentsItLocked)
{
    // The file is saved through the fixture's application, then opened by a hidden application of
    // its own that ends at the closing brace with screen updating still off.
    document(text(u"甲"))->SaveAs(file(QStringLiteral("ends.docx")));
    uno::Reference<frame::XModel> model;
    {
        libreoffice::LoApplication word(office().context(), HostKind::Word);
        word.SetVisible(false);
        const auto opened = word.Open(file(QStringLiteral("ends.docx")));
        model = dynamic_cast<libreoffice::LoDocumentCore&>(*opened).model();
        word.SetScreenUpdating(false);
        EXPECT_TRUE(model->hasControllersLocked());
    }
    // `model` outlives the application, so the lock is checked after the application is gone.
    EXPECT_FALSE(model->hasControllersLocked());
}

// Screen updating off locks the controllers and undo of each document the
// application opened (a run's copy), so a pass of edits neither lays it out
// nor keeps a step per edit; turning it on unlocks both. A document the user
// had open stays unlocked and keeps its edits' undo steps all the while.
TEST_F(Writer, ScreenUpdatingOffLocksTheOpenedDocumentsOnly)
{
    auto& writer = application(HostKind::Word);
    const auto undoOf = [](const uno::Reference<frame::XModel>& model) {
        return uno::Reference<document::XUndoManagerSupplier>(model, uno::UNO_QUERY_THROW)->getUndoManager();
    };
    const auto steps = [](const uno::Reference<document::XUndoManager>& undo) {
        return undo->getAllUndoActionTitles().getLength();
    };
    // The copy opened by the fixture is closed first, so `opened` below is a document this
    // application opened itself, while `users` stays one made outside it.
    document(text(u"甲乙"))->SaveAs(file(QStringLiteral("opened.docx")));
    auto users = document(text(u"甲乙"));
    const auto usersModel = modelOf(users);
    const auto usersUndo = undoOf(usersModel);
    for (const auto& open : writer.Documents())
        if (open->FullName() == file(QStringLiteral("opened.docx")))
            open->Close();
    auto opened = std::dynamic_pointer_cast<TextDocument>(writer.Open(file(QStringLiteral("opened.docx"))));
    const auto openedModel = modelOf(opened);
    const auto openedUndo = undoOf(openedModel);
    const auto openedBefore = steps(openedUndo);
    const auto usersBefore = steps(usersUndo);

    // Turned off after both undo counts are taken, so any later step counts against them.
    writer.SetScreenUpdating(false);
    EXPECT_TRUE(openedModel->hasControllersLocked());
    EXPECT_TRUE(openedUndo->isLocked());
    EXPECT_FALSE(usersModel->hasControllersLocked()) << "the user's own document";
    EXPECT_FALSE(usersUndo->isLocked());
    opened->Content()->Range(0, 1)->SetText(text(u"丙"));
    users->Content()->Range(0, 1)->SetText(text(u"丙"));
    EXPECT_EQ(steps(openedUndo), openedBefore) << "no undo step while screen updating is off";
    EXPECT_GT(steps(usersUndo), usersBefore) << "the user's document records its edits";

    writer.SetScreenUpdating(true);
    EXPECT_FALSE(openedModel->hasControllersLocked());
    EXPECT_FALSE(openedUndo->isLocked());
    // Once unlocked, an edit must record an undo step again, and the edit made while locked must
    // still be in the text.
    opened->Content()->Range(1, 2)->SetText(text(u"丁"));
    EXPECT_GT(steps(openedUndo), openedBefore);
    EXPECT_EQ(opened->Content()->Text(), text(u"丙丁"));
}

} // namespace
