/*
 * Supplies the three hosts the contract tests run on. Each test gets a fresh host through a
 * HostCase factory: one over in-memory applications, one over the shared headless office reached
 * through UNO, and one that makes only HTML pages. The memory and office hosts build the documents
 * the contract describes by different means: builders on one side, and office models filled
 * through UNO calls on the other. Reopening goes by HostKind to the matching application, and the
 * office host reopens a presentation that is still open from a copy of its file. The gtest
 * generators and the name function register the hosts as test parameters, and pictureFile writes
 * the bitmap that picture tests insert.
 */
#include "ContractHosts.h"

#include "LoDocumentCore.h"
#include "OfficeFixture.h"
#include "SlideShapes.h"
#include "Uno.h"
#include "WriterComments.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/memory/WorkbookBuilder.h"
#include "office/page/HtmlPage.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

// Builds each document whole with a builder and hands it to show on the application for its kind.
// reopen later goes through those same three applications.
class MemoryHost : public ContractHost {
public:
    std::shared_ptr<TextDocument> document(const QString& text) override
    {
        return word.show(memory::TextDocumentBuilder().text(text).build());
    }

    // The comment is written as three runs: the text before font.start with no format,
    // [font.start, font.end) with only the font name set, and the rest. For example, "丙丁戊\n己" with
    // {1, 3, kai} gives "丙", "丁戊" in kai, and "\n己". The default span {0, 0, ""} leaves the first
    // two runs empty.
    std::shared_ptr<TextDocument> commented(const QString& text, const QString& comment, const FontSpan& font) override
    {
        CharFormat set;
        set.fontName = font.name;
        const auto written = memory::StoryBuilder(comment.left(font.start))
                                 .run(comment.mid(font.start, font.end - font.start), set)
                                 .run(comment.mid(font.end), {});
        return word.show(memory::TextDocumentBuilder().text(text).comment(written).build());
    }

    std::shared_ptr<Workbook> workbook(const QStringList& sheets) override
    {
        memory::WorkbookBuilder book;
        for (const QString& sheet : sheets)
            book.sheet(sheet);
        return excel.show(book.build());
    }

    // The picture file is not used here, because MemoryShape::picture() takes no file.
    std::shared_ptr<Presentation> presentation(const QString&) override
    {
        // Two rows and three columns, so cell(2, 3) is the last cell the contract names.
        auto table = std::make_shared<memory::MemoryTable>(2, 3);
        table->cell(2, 3)->append(u"cell"_s, {});
        using memory::MemoryShape;
        return powerPoint.show(
            memory::PresentationBuilder()
                .slide({MemoryShape::textBox(memory::StoryBuilder(u"top"_s).build()),
                        MemoryShape::group({MemoryShape::group({MemoryShape::textBox(memory::StoryBuilder(u"deep"_s).build())})}),
                        MemoryShape::table(table), MemoryShape::picture()})
                .slide({MemoryShape::textBox(memory::StoryBuilder(u"second"_s).build())})
                .build());
    }

    std::shared_ptr<Document> reopen(HostKind host, const QString& fullName) override
    {
        return application(host).Open(fullName);
    }

private:
    // Any kind other than Word or Excel falls to PowerPoint.
    memory::MemoryApplication& application(HostKind host)
    {
        return host == HostKind::Word ? word : host == HostKind::Excel ? excel : powerPoint;
    }

    memory::MemoryApplication word{WordHostName};
    memory::MemoryApplication excel{ExcelHostName};
    memory::MemoryApplication powerPoint{PowerPointHostName};
};

class OfficeHost : public ContractHost {
public:
    // Presentations stay open till the office ends: a 7.4 headless Impress
    // may crash closing a view soon after saving it.
    // An office that failed during the case fails it here too, rather than
    // ending the whole run from a destructor.
    ~OfficeHost() override
    {
        try {
            // Only Word and Excel documents are closed here.
            for (auto* application : {&word, &excel})
                for (const auto& open : application->Documents())
                    open->Close();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "closing the case's documents: " << error.what();
        }
    }

    std::shared_ptr<TextDocument> document(const QString& text) override
    {
        // A hidden Writer model, wrapped by the Word application's documentOf, with its main
        // story's text replaced by `text`.
        auto made = std::dynamic_pointer_cast<TextDocument>(word.documentOf(newModel("private:factory/swriter", true)));
        made->Content()->Content()->SetText(text);
        return made;
    }

    std::shared_ptr<TextDocument> commented(const QString& text, const QString& comment, const FontSpan& font) override
    {
        auto made = document(text);
        // The cast requires the document just made to be a LoDocumentCore, and the font span is
        // passed to addComment as {start, end, name}.
        addComment(dynamic_cast<libreoffice::LoDocumentCore&>(*made).model(), 0, 0, comment, 0, 0, u"gk"_s, u"G"_s,
                   {font.start, font.end, font.name});
        return made;
    }

    std::shared_ptr<Workbook> workbook(const QStringList& sheets) override
    {
        const auto model = newModel("private:factory/scalc", true);
        // UNO_QUERY_THROW throws if the loaded model is not a spreadsheet document.
        const auto all = css::uno::Reference<css::sheet::XSpreadsheetDocument>(model, css::uno::UNO_QUERY_THROW)->getSheets();
        const auto first = all->getElementNames()[0];
        // sheets must hold at least one name. For example, {"a", "b", "c"} inserts "b" at index 1
        // and "c" at index 2, and then renames the default first sheet to "a". A single name only
        // renames.
        for (qsizetype i = 1; i < sheets.size(); ++i)
            all->insertNewByName(libreoffice::toOUString(sheets[i]), sal_Int16(i));
        css::uno::Reference<css::container::XNamed>(all->getByName(first), css::uno::UNO_QUERY_THROW)
            ->setName(libreoffice::toOUString(sheets.front()));
        return std::dynamic_pointer_cast<Workbook>(excel.documentOf(model));
    }

    std::shared_ptr<Presentation> presentation(const QString& pictureFile) override
    {
        const auto model = newModel("private:factory/simpress", false);
        SlideShapes slide(OfficeFixture::office().context(), model, 0);
        slide.textBox(u"top"_s);
        // A group holding a group holding a text box, the same nesting as the memory host's
        // shapes.
        slide.group(slide.group(slide.textBox(u"deep"_s)));
        SlideShapes::setCell(slide.table(2, 3), 2, 3, u"cell"_s);
        slide.picture(pictureFile);
        // A second SlideShapes, on slide index 1, holds the second slide's text box.
        SlideShapes(OfficeFixture::office().context(), model, 1).textBox(u"second"_s);
        return std::dynamic_pointer_cast<Presentation>(powerPoint.documentOf(model));
    }

    std::shared_ptr<Document> reopen(HostKind host, const QString& fullName) override
    {
        // Word and Excel files, and presentations no longer open, are opened directly. A
        // presentation that is still open is reopened from a copy of its file instead.
        if (host != HostKind::PowerPoint || !isOpen(fullName))
            return application(host).Open(fullName);
        const QFileInfo saved(fullName);
        // For example, "/tmp/x/talk.ppt" becomes "/tmp/x/again-1-talk.ppt" on the first copy. The
        // pre-increment gives each copy a new name.
        const QString copy = saved.path() + u"/again-"_s + QString::number(++copies) + u'-' + saved.fileName();
        // QFile::copy fails when the target already exists or the source cannot be read, and
        // reopen then returns nullptr.
        if (!QFile::copy(fullName, copy))
            return nullptr;
        return powerPoint.Open(copy);
    }

private:
    // Opened as LoApplication opens files: hidden, but for presentations.
    static css::uno::Reference<css::frame::XModel> newModel(const char* factory, bool hidden)
    {
        css::uno::Reference<css::frame::XComponentLoader> loader(OfficeFixture::office().desktop(), css::uno::UNO_QUERY_THROW);
        css::uno::Sequence<css::beans::PropertyValue> arguments(1);
        arguments[0].Name = "Hidden";
        arguments[0].Value <<= hidden;
        return css::uno::Reference<css::frame::XModel>(
            loader->loadComponentFromURL(rtl::OUString::createFromAscii(factory), "_blank", 0, arguments),
            css::uno::UNO_QUERY_THROW);
    }

    libreoffice::LoApplication& application(HostKind host)
    {
        return host == HostKind::Word ? word : host == HostKind::Excel ? excel : powerPoint;
    }

    // Matches by exact string equality of FullName against the name as given.
    bool isOpen(const QString& fullName)
    {
        const auto open = powerPoint.Documents();
        return std::ranges::any_of(open, [&](const auto& document) { return document->FullName() == fullName; });
    }

    // Numbers the copies made by reopen within this host.
    int copies = 0;
    // All three applications share the office fixture's one context.
    libreoffice::LoApplication word{OfficeFixture::office().context(), HostKind::Word};
    libreoffice::LoApplication excel{OfficeFixture::office().context(), HostKind::Excel};
    libreoffice::LoApplication powerPoint{OfficeFixture::office().context(), HostKind::PowerPoint};
};

// The page host: its stories are pages' bodies, and it has no documents of
// the other hosts.
class HtmlPageHost : public ContractHost {
public:
    // The text ends the page, with no end tags after it: the page host does
    // not map to its bytes a text that stands right before "</body>", and
    // refuses to edit beside it.
    std::shared_ptr<Story> story(const QString& text) override
    {
        // The text is HTML-escaped before it is encoded as UTF-8, so that markup characters read
        // as text. For example, "a<b" becomes "<html><body>a&lt;b".
        pages.push_back(page::HtmlPage::fromBytes("<html><body>" + text.toHtmlEscaped().toUtf8()));
        return pages.back()->Body();
    }
    // Read by SKIP_ON_PAGES to skip the cases that need documents.
    bool pagesOnly() const override { return true; }

    // Every document-making call throws a logic_error, so a test reaching one without
    // SKIP_ON_PAGES fails.
    std::shared_ptr<TextDocument> document(const QString&) override { throw noDocuments(); }
    std::shared_ptr<TextDocument> commented(const QString&, const QString&, const FontSpan&) override { throw noDocuments(); }
    std::shared_ptr<Workbook> workbook(const QStringList&) override { throw noDocuments(); }
    std::shared_ptr<Presentation> presentation(const QString&) override { throw noDocuments(); }
    std::shared_ptr<Document> reopen(HostKind, const QString&) override { throw noDocuments(); }

private:
    static std::logic_error noDocuments() { return std::logic_error("the page host has pages alone"); }

    // Holds each page made by story for the host's lifetime.
    std::vector<std::shared_ptr<page::HtmlPage>> pages;
};

} // namespace

// Lets gtest print a HostCase parameter by its name.
void PrintTo(const HostCase& host, std::ostream* out)
{
    *out << host.name;
}

// Each make returns a new host, and HostContract::SetUp calls it once per test. The office hosts
// still share one office.
const HostCase memoryCase{"memory", [] { return std::make_unique<MemoryHost>(); }};
const HostCase officeCase{"office", [] { return std::make_unique<OfficeHost>(); }};

testing::internal::ParamGenerator<HostCase> contractHosts()
{
    // The memory and office hosts only, for cases that the page host cannot take.
    return testing::Values(memoryCase, officeCase);
}

testing::internal::ParamGenerator<HostCase> contractHostsAndPages()
{
    // The page host is built inline here, because only this generator uses it.
    return testing::Values(memoryCase, officeCase, HostCase{"page", [] { return std::make_unique<HtmlPageHost>(); }});
}

std::string hostCaseName(const testing::TestParamInfo<HostCase>& info)
{
    // The case's name becomes the suffix of the test name, such as "memory" or "office".
    return info.param.name;
}

QString HostContract::pictureFile() const
{
    // The buffer starts zero-filled, so every byte not written below stays zero.
    QByteArray bitmap(58, '\0');
    // Writes a 32-bit field at byte offset `at`, little-endian as the format needs.
    auto put = [&](int at, quint32 value) { qToLittleEndian(value, bitmap.data() + at); };
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    put(2, 58);
    put(10, 54);
    put(14, 40);
    put(18, 1);
    put(22, 1);
    qToLittleEndian<quint16>(1, bitmap.data() + 26);
    qToLittleEndian<quint16>(24, bitmap.data() + 28);
    put(34, 4);
    bitmap[54] = bitmap[55] = bitmap[56] = char(0xFF);
    const QString name = file(u"white.bmp"_s);
    QFile out(name);
    // If the file cannot be opened, nothing is written but the name is still returned. Each call
    // rewrites the same "white.bmp" in the test's folder.
    if (out.open(QIODevice::WriteOnly))
        out.write(bitmap);
    return name;
}
