// Word and PowerPoint files made in a headless office, converted by a batch
// in an office of the batch's own, and read back.
#include "BatchOffice.h"
#include "BatchOfficeKills.h"
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "MappingFixture.h"
#include "LoDocumentCore.h"
#include "OfficeFixture.h"
#include "office/Presentation.h"
#include "office/TextDocument.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/ShapeCollection.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapeGrouper.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XTable.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XFootnote.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include "EngineError.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace css;
using namespace Qt::StringLiterals;
using office::HostKind;

namespace {

// The one character the mapping made in SetUp turns into 日月; every place a document holds it
// should read 日月 after conversion.
const QString code = QString(QChar(0xE000));

// QString and OUString both hold UTF-16, so the units pass over unchanged, with the length counted
// in units.
rtl::OUString ou(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

class HeadlessConversion : public OfficeFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(u"src"_s) && QDir(folder.path()).mkpath(u"out"_s));
        // The database sits beside src and out, with a single entry from code to 日月.
        buildMappingDatabase(file(u"glyphconv01.mdb"_s).toStdU16String(), {{code, u"日月"_s}});
    }

    template <class Interface>
    uno::Reference<Interface> make(const uno::Reference<frame::XModel> &model, const char *service)
    {
        // UNO_QUERY_THROW makes both a model with no service factory and an object lacking
        // Interface throw instead of yielding an empty reference.
        uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
        return uno::Reference<Interface>(factory->createInstance(rtl::OUString::createFromAscii(service)), uno::UNO_QUERY_THROW);
    }

    uno::Reference<drawing::XShape> textBox(const uno::Reference<frame::XModel> &model,
                                            const uno::Reference<drawing::XDrawPage> &page, const QString &text)
    {
        auto box = make<drawing::XShape>(model, "com.sun.star.drawing.TextShape");
        box->setSize(awt::Size(4000, 1500));
        // AnchorType is set only when the shape has that property, so the same helper serves
        // presentation pages too.
        uno::Reference<beans::XPropertySet> properties(box, uno::UNO_QUERY_THROW);
        // Writer groups only shapes that are not anchored as a character
        if (properties->getPropertySetInfo()->hasPropertyByName("AnchorType"))
            properties->setPropertyValue("AnchorType", uno::Any(text::TextContentAnchorType_AT_PARAGRAPH));
        page->add(box);
        uno::Reference<text::XText>(box, uno::UNO_QUERY_THROW)->setString(ou(text));
        return box;
    }

    // The dynamic_cast on a reference throws std::bad_cast if the document is not backed by
    // LoDocumentCore.
    static uno::Reference<frame::XModel> wordModel(office::TextDocument &document)
    {
        return dynamic_cast<office::libreoffice::LoDocumentCore &>(document).model();
    }

    void group(const uno::Reference<drawing::XDrawPage> &page, const std::vector<uno::Reference<drawing::XShape>> &shapes)
    {
        // The shapes are collected in a ShapeCollection made from the office's context, then the
        // page turns them into one group shape.
        auto members = drawing::ShapeCollection::create(office().context());
        for (const auto &shape : shapes)
            members->add(shape);
        uno::Reference<drawing::XShapeGrouper>(page, uno::UNO_QUERY_THROW)->group(members);
    }

    // Codes in the main text, a footnote, a comment, a table cell, the main
    // text after the table, a grouped text box and the first-page header; no
    // footer.
    void makeWordDocument(const QString &path)
    {
        // Each part below puts its own marker character before the code, so the read-back checks
        // can tell which part a converted text came from.
        auto model = newDocument(HostKind::Word);
        auto body = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
        body->setString(ou(u"正文"_s + code));
        auto note = make<text::XFootnote>(model, "com.sun.star.text.Footnote");
        // The footnote and the comment are inserted at the end of the first paragraph, after 正文
        // and the code.
        body->insertTextContent(body->getEnd(), uno::Reference<text::XTextContent>(note, uno::UNO_QUERY_THROW), false);
        uno::Reference<text::XText>(note, uno::UNO_QUERY_THROW)->setString(ou(u"註"_s + code));
        auto comment = make<beans::XPropertySet>(model, "com.sun.star.text.textfield.Annotation");
        comment->setPropertyValue("Content", uno::Any(ou(u"評"_s + code)));
        body->insertTextContent(body->getEnd(), uno::Reference<text::XTextContent>(comment, uno::UNO_QUERY_THROW), false);
        // The table goes after this break; text inserted at the end after the table lands in the
        // paragraph that follows it.
        body->insertControlCharacter(body->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
        auto table = make<text::XTextTable>(model, "com.sun.star.text.TextTable");
        // One row of two columns; B1 is the second cell, and A1 stays empty.
        table->initialize(1, 2);
        body->insertTextContent(body->getEnd(), uno::Reference<text::XTextContent>(table, uno::UNO_QUERY_THROW), false);
        uno::Reference<text::XText>(table->getCellByName("B1"), uno::UNO_QUERY_THROW)->setString(ou(u"格"_s + code));
        body->insertString(body->getEnd(), ou(u"後"_s + code), false);
        auto page = uno::Reference<drawing::XDrawPageSupplier>(model, uno::UNO_QUERY_THROW)->getDrawPage();
        // Only the first box of the group holds the code; the second is plain text.
        group(page, {textBox(model, page, u"框"_s + code), textBox(model, page, u"box"_s)});
        auto styles = uno::Reference<style::XStyleFamiliesSupplier>(model, uno::UNO_QUERY_THROW)->getStyleFamilies();
        uno::Reference<container::XNameAccess> pageStyles(styles->getByName("PageStyles"), uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> standard(pageStyles->getByName("Standard"), uno::UNO_QUERY_THROW);
        // With the header on and the first page unshared, the first page gets a header of its own,
        // reached through HeaderTextFirst.
        standard->setPropertyValue("HeaderIsOn", uno::Any(true));
        standard->setPropertyValue("FirstIsShared", uno::Any(false));
        uno::Reference<text::XText>(standard->getPropertyValue("HeaderTextFirst"), uno::UNO_QUERY_THROW)
            ->setString(ou(code + u"首頁"_s));
        auto document = application(HostKind::Word).documentOf(model);
        document->SaveAs(path, office::WordBinaryFormat);
        document->Close();
    }

    // Codes in a text box, a grouped text box and a table cell.
    void makePresentation(const QString &path)
    {
        auto model = newDocument(HostKind::PowerPoint);
        uno::Reference<drawing::XDrawPage> page(
            uno::Reference<drawing::XDrawPagesSupplier>(model, uno::UNO_QUERY_THROW)->getDrawPages()->getByIndex(0),
            uno::UNO_QUERY_THROW);
        // The new slide's default shapes are removed, so it ends with exactly three: the text box,
        // the group and the table.
        while (page->getCount() > 0)
            page->remove(uno::Reference<drawing::XShape>(page->getByIndex(0), uno::UNO_QUERY_THROW));
        textBox(model, page, u"題"_s + code);
        group(page, {textBox(model, page, u"框"_s + code), textBox(model, page, u"box"_s)});
        auto table = make<drawing::XShape>(model, "com.sun.star.drawing.TableShape");
        table->setSize(awt::Size(8000, 3000));
        page->add(table);
        uno::Reference<table::XTable> cells(uno::Reference<beans::XPropertySet>(table, uno::UNO_QUERY_THROW)->getPropertyValue("Model"),
                                            uno::UNO_QUERY_THROW);
        // One column inserted at index 0 gives the table two columns; getCellByPosition takes
        // column then row, so (1, 0) is the second cell of the first row, the one read back as
        // Cell(1, 2).
        cells->getColumns()->insertByIndex(0, 1);
        uno::Reference<text::XText>(cells->getCellByPosition(1, 0), uno::UNO_QUERY_THROW)->setString(ou(u"格"_s + code));
        application(HostKind::PowerPoint).documentOf(model)->SaveAs(path, office::PowerPointBinaryFormat);
    }
};

TEST_F(HeadlessConversion, WordAndPowerPointFilesAreConvertedInTheBatchsOwnOffice)
{
    makeWordDocument(file(u"src/a.doc"_s));
    makePresentation(file(u"src/b.ppt"_s));

    // Opened anew from the database SetUp wrote.
    CodeMapping mapping(file(u"glyphconv01.mdb"_s).toStdU16String());
    const bool stop = false;
    QString status;
    auto engine = std::make_unique<ConversionEngine>(
        mapping, stop, ConversionEngine::Progress{[&] { return status; }, [&](const QString &text) { status = text; }, [] {}},
        batchOfficeStarter());
    EXPECT_TRUE(engine->ConvertFile(file(u"src/a.doc"_s), file(u"out/a.doc"_s)));
    EXPECT_TRUE(engine->ConvertFile(file(u"src/b.ppt"_s), file(u"out/b.ppt"_s)));
    // finishBatch and then destroying the engine let both the batch's office and the batch clear
    // their lock files before out is listed.
    engine->finishBatch();
    engine.reset();
    // the batch's office leaves no lock files behind, nor does the batch
    EXPECT_EQ(QDir(file(u"out"_s)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), (QStringList{u"a.doc"_s, u"b.ppt"_s}));

    auto word = std::dynamic_pointer_cast<office::TextDocument>(application(HostKind::Word).Open(file(u"out/a.doc"_s)));
    ASSERT_TRUE(word);
    const QString mainText = word->Content()->Text();
    EXPECT_TRUE(mainText.startsWith(u"正文日月"_s)) << mainText.toStdString();
    // The table cell shows up on a line of its own between the first paragraph and the one after
    // the table.
    EXPECT_TRUE(mainText.contains(u"\n格日月\n"_s)) << mainText.toStdString();
    EXPECT_TRUE(mainText.endsWith(u"\n後日月"_s)) << mainText.toStdString();
    uno::Reference<beans::XPropertySet> standard(
        uno::Reference<container::XNameAccess>(
            uno::Reference<style::XStyleFamiliesSupplier>(wordModel(*word), uno::UNO_QUERY_THROW)->getStyleFamilies()->getByName("PageStyles"),
            uno::UNO_QUERY_THROW)
            ->getByName("Standard"),
        uno::UNO_QUERY_THROW);
    EXPECT_FALSE(standard->getPropertyValue("FooterIsOn").get<bool>()) << "the copy gains no footer";
    // Exactly one footnote, whose text has its code replaced.
    ASSERT_EQ(word->Footnotes().size(), 1u);
    EXPECT_EQ(word->Footnotes()[0]->Text(), u"註日月"_s);
    EXPECT_EQ(commentsOf(wordModel(*word)), QStringList{u"評日月"_s}) << "a comment's code is replaced in the copy";
    QStringList frames;
    // Group shapes are opened to their items so the box inside the group is found.
    for (const auto &shape : word->Shapes()) {
        for (const auto &item : shape->Type() == office::GroupShapeType ? shape->GroupItems() : std::vector{shape})
            if (item->HasTextFrame())
                frames.append(item->TextFrame()->Text());
    }
    EXPECT_TRUE(frames.contains(u"框日月"_s)) << frames.join(u'|').toStdString();
    QStringList firstHeaders;
    // Only sections with a separate first-page header carry the header written in
    // makeWordDocument.
    for (const auto &section : word->Sections())
        if (section->DifferentFirstPageHeaderFooter())
            firstHeaders.append(section->Header(office::HeaderFooterIndex::FirstPage)->Range()->Text());
    EXPECT_TRUE(firstHeaders.contains(u"日月首頁"_s)) << firstHeaders.join(u'|').toStdString();
    word->Close();

    auto slides = std::dynamic_pointer_cast<office::Presentation>(application(HostKind::PowerPoint).Open(file(u"out/b.ppt"_s)));
    ASSERT_TRUE(slides);
    // The shapes keep the order they were added in: text box, group, table.
    const auto shapes = slides->Slides().at(0)->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->TextFrame()->Text(), u"題日月"_s);
    EXPECT_EQ(shapes[1]->GroupItems().at(0)->TextFrame()->Text(), u"框日月"_s);
    EXPECT_EQ(shapes[2]->Table()->Cell(1, 2)->Text(), u"格日月"_s);
}

// A damaged Word document (cut off in the middle) fails with the office's
// reason and leaves no copy. An office killed while it converts a document
// has the document tried again in a new office, where it is converted; killed
// on both tries, the document fails and the batch's next document is
// converted in an office started again.
TEST_F(HeadlessConversion, ADamagedDocumentFailsAKilledOfficeIsReplacedForTheDocument)
{
    makeWordDocument(file(u"src/a.doc"_s));
    QFile whole(file(u"src/a.doc"_s)), damaged(file(u"src/damaged.doc"_s));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && damaged.open(QIODevice::WriteOnly));
    // The damaged file holds the first half of a valid document's bytes.
    damaged.write(whole.read(whole.size() / 2)); // cut off in the middle
    damaged.close();
    // b, c and d are valid documents, each converted under a different kill setting.
    for (const QString &name : {u"b.doc"_s, u"c.doc"_s, u"d.doc"_s})
        ASSERT_TRUE(QFile::copy(file(u"src/a.doc"_s), file(u"src/"_s + name)));

    CodeMapping mapping(file(u"glyphconv01.mdb"_s).toStdU16String());
    const bool stop = false;
    QString status;
    BatchOfficeKills kills;
    auto engine = std::make_unique<ConversionEngine>(
        mapping, stop,
        ConversionEngine::Progress{[&] { return status; }, [&](const QString &text) { status = text; }, [&] { kills(); }},
        batchOfficeStarter());
    // Returns an empty string on success, "not converted" when ConvertFile declines the file, and
    // the error's description when it throws. recoverAfterFailure runs before the next document,
    // as a batch does after a failure.
    const auto failure = [&](const QString &name) -> QString {
        try {
            if (!engine->ConvertFile(file(u"src/"_s + name), file(u"out/"_s + name)))
                return u"not converted"_s;
        } catch (const dao::EngineError &error) {
            engine->recoverAfterFailure();
            return error.Description();
        }
        return {};
    };

    const QString unreadable = failure(u"damaged.doc"_s);
    EXPECT_FALSE(unreadable.isEmpty());
    // The message names the file by its final name, never its temporary.
    EXPECT_FALSE(unreadable.contains(u".~glyphkeep"_s)) << "named by its final name";
    // After the failure the engine still converts the next document.
    EXPECT_EQ(failure(u"a.doc"_s), QString());

    // One kill: the first try dies and the retry in a new office succeeds.
    kills.arm(1);
    EXPECT_EQ(failure(u"b.doc"_s), QString()) << "converted in a new office";
    ASSERT_EQ(kills.killed().size(), 1u);
    EXPECT_EQ(batchOffices().size(), 1u);
    // Exactly one office runs afterwards, and it is not the killed one.
    EXPECT_NE(batchOffices().front(), kills.killed().front());

    // Two kills cover both tries, so c fails after its single retry, and three offices have been
    // killed in all.
    kills.arm(2);
    EXPECT_FALSE(failure(u"c.doc"_s).isEmpty()) << "tried once more only";
    EXPECT_EQ(kills.killed().size(), 3u);
    // d is converted in an office started again after c's failure.
    EXPECT_EQ(failure(u"d.doc"_s), QString());
    engine.reset();

    // damaged.doc and c.doc leave nothing in out: no copy, temporary or lock file.
    EXPECT_EQ(QDir(file(u"out"_s)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), (QStringList{u"a.doc"_s, u"b.doc"_s, u"d.doc"_s}));
}

} // namespace
