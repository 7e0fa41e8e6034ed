/*
 * Runs the office-model checks against Impress. A fixture builds one slide through the office's
 * own API with a text box, a group nested in a group, and a 2 x 3 table, then wraps the model as
 * an office::Presentation. The tests read the shapes back, run the shared flat-text checks on a
 * frame and a table cell, and check shape selection. They also check saving and reopening in two
 * formats, and whether a dropped text cursor is gone once releases are awaited.
 */
#include "FlatTextChecks.h"
#include "OfficeFixture.h"
#include "OfficeReleases.h"
#include "SlideShapes.h"

#include "office/Presentation.h"

#include <QFile>

#include <com/sun/star/text/XText.hpp>
#include <cppuhelper/weakref.hxx>

using namespace css;
using namespace office;

namespace {

QString text(const char16_t* value)
{
    return QString::fromUtf16(value);
}

// A slide with a text box, a group of a group of a text box, and a 2 x 3
// table, made through the office's own calls.
class Impress : public OfficeFixture {
protected:
    std::shared_ptr<Presentation> build()
    {
        // newDocument maps PowerPoint to an Impress document.
        auto model = newDocument(HostKind::PowerPoint);
        SlideShapes slide(office().context(), model, 0);
        slide.textBox(QStringLiteral("top"));
        // The slide's shapes come out as text box, outer group and table, the indices 0, 1 and 2
        // the tests use.
        slide.group(slide.group(slide.textBox(QStringLiteral("deep"))));
        SlideShapes::setCell(slide.table(2, 3), 2, 3, QStringLiteral("cell"));
        // The cast yields null if the application's wrapper for the model is not a Presentation.
        return std::dynamic_pointer_cast<Presentation>(application(HostKind::PowerPoint).documentOf(model));
    }
};

TEST_F(Impress, SlidesHoldTextGroupsAndTables)
{
    auto presentation = build();
    auto slides = presentation->Slides();
    ASSERT_EQ(slides.size(), 1u);
    auto shapes = slides[0]->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(shapes[0]->HasTextFrame());
    EXPECT_EQ(shapes[0]->TextFrame()->Text(), QStringLiteral("top"));
    EXPECT_EQ(shapes[1]->Type(), GroupShapeType);
    EXPECT_FALSE(shapes[1]->HasTextFrame());
    auto inner = shapes[1]->GroupItems().at(0);
    EXPECT_EQ(inner->Type(), GroupShapeType);
    EXPECT_EQ(inner->GroupItems().at(0)->TextFrame()->Text(), QStringLiteral("deep"));
    ASSERT_TRUE(shapes[2]->HasTable());
    EXPECT_FALSE(shapes[2]->HasTextFrame());
    auto table = shapes[2]->Table();
    EXPECT_EQ(table->Rows(), 2);
    EXPECT_EQ(table->Columns(), 3);
    // Rows() is 2 and Cell(2, 3) holds "cell", so the table's indices start at 1 and this is its
    // last cell.
    EXPECT_EQ(table->Cell(2, 3)->Text(), QStringLiteral("cell"));
    // Only the first character is replaced; the rest of "cell" stays.
    table->Cell(2, 3)->Range(0, 1)->SetText(text(u"\uF6A4"));
    EXPECT_EQ(table->Cell(2, 3)->Text(), text(u"\uF6A4ell"));
}

TEST_F(Impress, FrameAndTableCellRangesClampReadTheFirstFontAndFollowEdits)
{
    auto shapes = build()->Slides()[0]->Shapes();
    expectFlatRanges(*shapes[0]->TextFrame());
    // Each call rewrites the text it checks, so the frame's "top" and the cell's content are
    // overwritten.
    expectFlatRanges(*shapes[2]->Table()->Cell(1, 2));
}

TEST_F(Impress, ShapeSelectionIsNoTextSelection)
{
    auto presentation = build();
    presentation->Slides()[0]->Shapes()[0]->Select();
    // Selecting a shape must give a shape selection, not a text one; the slide index counts from
    // 1.
    EXPECT_EQ(presentation->ActiveWindow().selection().Type(), SelectionType::Shapes);
    EXPECT_EQ(presentation->ActiveWindow().SlideIndex(), 1);
}

struct ShowCase {
    const char* name;
    const char* format;
};

class ImpressFiles : public Impress, public testing::WithParamInterface<ShowCase> {};

TEST_P(ImpressFiles, TextAndFontsSurviveSaving)
{
    auto presentation = build();
    auto top = presentation->Slides()[0]->Shapes()[0]->TextFrame();
    top->Content()->SetText(text(u"甲\uF6A3乙"));
    top->Range(0, 1)->SetFontName(text(u"標楷體外字集一"));
    // file() places it in the fixture's own temporary folder. The names carry a non-ASCII
    // character, so saving and opening go through such a path.
    const QString name = file(QString::fromUtf8(GetParam().name));
    presentation->SaveAs(name);
    EXPECT_EQ(presentation->SaveFormat(), QString::fromLatin1(GetParam().format));
    // Read back from a copy of the file: a 7.4 headless Impress may crash
    // closing a view soon after saving it.
    const QString copy = file(QStringLiteral("again-") + QString::fromUtf8(GetParam().name));
    ASSERT_TRUE(QFile::copy(name, copy));
    auto reopened = std::dynamic_pointer_cast<Presentation>(application(HostKind::PowerPoint).Open(copy));
    ASSERT_TRUE(reopened);
    auto shapes = reopened->Slides()[0]->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    // Both the written text and the font set on its first character must come back from the file.
    EXPECT_EQ(shapes[0]->TextFrame()->Text(), text(u"甲\uF6A3乙"));
    EXPECT_EQ(shapes[0]->TextFrame()->Range(0, 1)->FontName(), text(u"標楷體外字集一"));
    EXPECT_EQ(shapes[2]->Table()->Cell(2, 3)->Text(), QStringLiteral("cell"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ImpressFiles,
                         testing::Values(ShowCase{"talk☆.ppt", "MS PowerPoint 97"},
                                         ShowCase{"talk☆.pptx", "Impress MS PowerPoint 2007 XML"}),
                         [](const auto& info) { return std::string(info.param.format).find("2007") == std::string::npos ? "ppt" : "pptx"; });

// The office carries out a client's releases on a thread of their own: a
// cursor dropped here may still live there while the next call runs, unless
// the client waits for the office to have carried them out.
TEST_F(Impress, ACursorDroppedIsGoneOnceTheOfficeCarriedOutTheReleasesSentBefore)
{
    auto model = newDocument(HostKind::PowerPoint);
    const uno::Reference<text::XText> text(SlideShapes(office().context(), model, 0).textBox(QStringLiteral("top")),
                                           uno::UNO_QUERY_THROW);
    // Repeated 20 times because the release runs on another thread and a single round could pass
    // by timing alone.
    for (int i = 0; i < 20; ++i) {
        auto cursor = text->createTextCursor();
        const uno::WeakReference<text::XTextCursor> weak(cursor);
        // Drops the only strong reference this side holds; the weak reference only observes.
        cursor.clear();
        ASSERT_TRUE(libreoffice::awaitReleases(office().context())) << i;
        // Once the releases sent before have been carried out, the weak reference must no longer
        // resolve to the cursor.
        EXPECT_FALSE(uno::Reference<text::XTextCursor>(weak).is()) << i;
    }
}

} // namespace
