/*
 * Tests the PowerPoint add-in's formula-to-glyph conversion against an in-memory application, with
 * no real host. Each test builds a presentation with PresentationBuilder, shows it in a
 * MemoryApplication, and calls ConvertExpToGlyph through the fixture's convert(). It then checks
 * the active copy, the source, the missing-formula log and the application's messages. The copy's
 * name is the source's with ☆ before the extension, as in talk☆.ppt. Dialog answers come from the
 * fixture's ScriptedChooser, reached through the ConversionEnvironment.
 */
#include "ConversionFixture.h"
#include "MissingLogFile.h"
#include "glyphoffice/PowerPointAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/HostTable.h"
#include "office/Presentation.h"
#include "office/TextRange.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/StoryBuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace office;
using namespace office::memory;
using namespace sym;
using namespace formulas;

namespace {

// Formulas the database does not hold, each logged in the order met.
QString missingNumber(int i)
{
    // Odd i puts 日 first and even i puts 月 first, and i / 2 % 3 picks the join. So i = 0 gives
    // 月J1日, i = 1 gives 日J1月 and i = 5 gives 日J3月. Values repeat from i = 6, so only 0 to 5 give
    // distinct log entries.
    static const QStringList joins{J1, J2, J3};
    return (i % 2 ? u"日"_s : u"月"_s) + joins[i / 2 % 3] + (i % 2 ? u"月"_s : u"日"_s);
}

// A text box holding one story of the text, all in one character format, which is empty by
// default.
std::shared_ptr<MemoryShape> box(const QString &text, const CharFormat &format = {})
{
    return MemoryShape::textBox(StoryBuilder(text, format).build());
}

class PowerPointCommand : public testing::Test {
protected:
    // The lambdas capture this and read folders and chooser only when the add-in calls them. The
    // chooser is returned by reference, so it must outlive powerPoint; members are destroyed in
    // reverse order, so it does.
    ConversionEnvironment environment()
    {
        return {[this] { return std::optional(folders.programFolder()); },
                [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, {}};
    }

    // Places the presentation in the documents folder under the given name before showing it. A
    // copy can only be named and saved next to a presentation that has a path.
    std::shared_ptr<MemoryPresentation> open(PresentationBuilder builder, const QString &name = u"talk.ppt"_s)
    {
        return app.show(builder.fullName(documents.path() + u'/' + name).build());
    }
    std::shared_ptr<Presentation> active() { return app.Active<Presentation>(); }
    static QString text(Presentation &presentation, int slide, int shape)
    {
        return presentation.Slides()[size_t(slide)]->Shapes()[size_t(shape)]->TextFrame()->Text();
    }
    QStringList logged()
    {
        // A missing or unreadable log reads as no entries, so a run that logged nothing compares
        // equal to an empty list.
        return missinglog::readEntries(folders.logFile()).value_or(QStringList());
    }
    void convert() { powerPoint.ConvertExpToGlyph(app); }

    ConversionFolders folders;
    QTemporaryDir documents;
    ScriptedChooser chooser;
    MemoryApplication app{PowerPointHostName};
    // Declared after folders, chooser and app so that they exist when its initializer calls
    // environment().
    PowerPointAddin powerPoint{environment(), glyphoffice::driverOf(office::HostKind::PowerPoint).candidateStep};
};

TEST_F(PowerPointCommand, FramesGroupsAndTablesAreConvertedAndWrittenBack)
{
    // Cells are 1-based. (r - 1) * 3 + c - 1 numbers them by rows: r = 2, c = 1 gives 3. The log
    // order therefore shows the order in which cells are visited.
    auto table = std::make_shared<MemoryTable>(2, 3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            table->cell(r, c)->Content()->SetText(missingNumber((r - 1) * 3 + c - 1));
    auto source = open(PresentationBuilder()
                           .slide({box(u"a "_s + tree), MemoryShape::textBox(StoryBuilder().build()), MemoryShape::picture()})
                           .slide({MemoryShape::group({box(u"outer "_s + tree),
                                                       MemoryShape::group({MemoryShape::group({box(u"deep "_s + tree)})})}),
                                   MemoryShape::table(table)})
                           .changed());
    convert();

    const auto copy = active();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->FullName(), documents.path() + u"/talk☆.ppt"_s);
    // The converted text is written back into the source as well as the copy, so both are checked.
    for (Presentation *presentation : {copy.get(), static_cast<Presentation *>(source.get())}) {
        EXPECT_EQ(text(*presentation, 0, 0), u"a 林"_s);
        const auto group = presentation->Slides()[1]->Shapes()[0];
        EXPECT_EQ(group->GroupItems()[0]->TextFrame()->Text(), u"outer 林"_s);
        EXPECT_EQ(group->GroupItems()[1]->GroupItems()[0]->GroupItems()[0]->TextFrame()->Text(), u"deep 林"_s);
    }
    QStringList byRows;
    for (int i = 0; i < 6; ++i)
        byRows << missingNumber(i);
    EXPECT_EQ(logged(), byRows) << "the table's cells are converted by rows";
    EXPECT_TRUE(copy->Saved());
    EXPECT_TRUE(source->Saved());
    EXPECT_EQ(source->SaveFormat(), PowerPointBinaryFormat);
    EXPECT_FALSE(app.waitCursor());
    EXPECT_TRUE(app.messages().empty());
    // The copy's saved form is read back from the application's file store, not from the open
    // document.
    const auto saved = std::dynamic_pointer_cast<Presentation>(app.files().content(copy->FullName()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(text(*saved, 0, 0), u"a 林"_s);
}

TEST_F(PowerPointCommand, ShapesAreTakenOneTopLevelShapeAtATime)
{
    // The group's members come before the text box that follows the group.
    const auto m = missingNumber;
    auto source = open(PresentationBuilder().slide(
        {box(m(0)), MemoryShape::group({box(m(1)), MemoryShape::group({box(m(2))}), box(m(3))}), box(m(4))}));
    convert();
    // m(3) is logged before m(2). A group's own text boxes are taken before the members of a group
    // nested inside it, and the whole first group comes before m(4).
    EXPECT_EQ(logged(), (QStringList{m(0), m(1), m(3), m(2), m(4)}));
}

TEST_F(PowerPointCommand, MoreThanAHundredShapesAreAllConverted)
{
    MemoryShapes top;
    std::vector<std::shared_ptr<MemoryShape>> members;
    // 150 top-level boxes plus one group of 150 makes 151 top-level shapes. Index 149 is the last
    // box at either level.
    for (int i = 0; i < 150; ++i) {
        top.push_back(box(tree));
        members.push_back(box(tree));
    }
    top.push_back(MemoryShape::group(members));
    auto source = open(PresentationBuilder().slide(top));
    convert();
    const auto shapes = active()->Slides()[0]->Shapes();
    ASSERT_EQ(shapes.size(), 151u);
    EXPECT_EQ(shapes[149]->TextFrame()->Text(), u"林"_s);
    EXPECT_EQ(shapes[150]->GroupItems()[149]->TextFrame()->Text(), u"林"_s);
}

TEST_F(PowerPointCommand, ABracketClosedOnlyInTheNextParagraphLeavesItsParagraph)
{
    // The bracket opens in the first paragraph and closes only after the \r. The tree before the
    // break stays as written, and only the one after it becomes 林.
    const QString frame = Open + u"口 "_s + tree + u"\r"_s + tree + u" 口"_s + Close;
    auto source = open(PresentationBuilder().slide({box(frame)}));
    convert();
    EXPECT_EQ(text(*active(), 0, 0), Open + u"口 "_s + tree + u"\r林 口"_s + Close);
    EXPECT_EQ(text(*source, 0, 0), Open + u"口 "_s + tree + u"\r林 口"_s + Close);
}

TEST_F(PowerPointCommand, TheWholeWrittenValueTakesTheFontAndTheWriteBackItsOwnPlace)
{
    const QString longer = tree + J2 + u"口"_s; // asks; the dialog is closed
    auto source = open(PresentationBuilder().slide(
        {box(twoCodes + u" "_s + longer + u" "_s + tree, fontNamed(u"標楷體"_s))}));
    convert();
    const auto frame = active()->Slides()[0]->Shapes()[0]->TextFrame();
    // The two codes become private-use characters U+E000 and U+E001 in the extension font. The
    // space at position 2 keeps the original font, and the source gets back the original codes
    // rather than the private-use characters.
    EXPECT_EQ(frame->Text(), pua(0xE000) + pua(0xE001) + u" "_s + longer + u" 林"_s);
    EXPECT_EQ(frame->Range(0, 1)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(frame->Range(1, 2)->FontName(), u"標楷體外字集一"_s);
    EXPECT_EQ(frame->Range(2, 3)->FontName(), u"標楷體"_s);
    EXPECT_EQ(text(*source, 0, 0), twoCodes + u" "_s + longer + u" 林"_s);
}

TEST_F(PowerPointCommand, TheCopyShowsTheViewAndSlideOfTheUsersWindow)
{
    auto source = open(PresentationBuilder().slide({box(tree)}).slide({box(tree)}).slide({box(tree)}));
    source->ActiveWindow().GotoSlide(2);
    convert();
    EXPECT_EQ(active()->ActiveWindow().ViewType(), PowerPointNormalView);
    EXPECT_EQ(active()->ActiveWindow().SlideIndex(), 2);
    EXPECT_EQ(source->ActiveWindow().SlideIndex(), 2);

    // The value is only used as the view type the copy must take over from the source's window.
    constexpr int slideSorter = 7;
    app.activate(*source);
    source->ActiveWindow().SetViewType(slideSorter);
    convert();
    EXPECT_EQ(active()->ActiveWindow().ViewType(), slideSorter);
    // Converting again replaces the copy from the first run instead of adding a third document.
    EXPECT_EQ(app.Documents().size(), 2u) << "the earlier copy gave way";
}

TEST_F(PowerPointCommand, TheDialogRunsWithTheArrowPointer)
{
    auto source = open(PresentationBuilder().slide({box(sequence)}));
    // Starts true so that the check also fails if the dialog is never asked.
    bool wait = true;
    chooser.onAsk = [&] { wait = app.waitCursor(); };
    chooser.answer({CandidateChoice::Kind::Candidate, 1});
    convert();
    EXPECT_FALSE(wait);
    EXPECT_EQ(text(*active(), 0, 0), u"唱"_s);
    EXPECT_EQ(text(*source, 0, 0), u"唱"_s);
}

TEST_F(PowerPointCommand, ClosingTheSourceWhileTheDialogAsksStopsTheRun)
{
    auto source = open(PresentationBuilder().slide({box(sequence), box(sequence)}));
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    // Closing the source from inside the dialog ends the run. Only one question is asked, so the
    // second box is never reached.
    chooser.onAsk = [&] { source->Close(); };
    convert();
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_FALSE(app.files().exists(documents.path() + u"/talk☆.ppt"_s));
    EXPECT_TRUE(app.Documents().empty()) << "the unfinished copy is closed";
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, u"文件已關閉，構字式轉換已停止"_s);
}

TEST_F(PowerPointCommand, ANewPresentationThatStaysUnsavedIsNotConverted)
{
    // Built without a full name, so the presentation has no path and no copy can be made for it.
    auto source = app.show(PresentationBuilder().slide({box(tree)}).changed().build());
    convert();
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_EQ(text(*source, 0, 0), tree);
}

struct CopyNameCase {
    const char *name;
    const char *format;
    const char *copy;
};

class PowerPointCopyNames : public PowerPointCommand, public testing::WithParamInterface<CopyNameCase> {};

TEST_P(PowerPointCopyNames, FollowThePresentationsName)
{
    auto presentation = PresentationBuilder()
                            .slide({box(tree)})
                            .fullName(documents.path() + u'/' + QString::fromUtf8(GetParam().name))
                            .build();
    presentation->setFormat(QString::fromLatin1(GetParam().format));
    auto source = app.show(presentation);
    convert();
    EXPECT_EQ(active()->Name(), QString::fromUtf8(GetParam().copy));
    EXPECT_EQ(source->Name(), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(source->SaveFormat(), QString::fromLatin1(GetParam().format)) << "the source keeps its format";
}

// An inner dot stays part of the name, and a name without an extension gains .ppt. A .pptx source
// gets a .ppt copy while itself keeping its XML format.
INSTANTIATE_TEST_SUITE_P(Names, PowerPointCopyNames,
                         testing::Values(CopyNameCase{"talk.final.ppt", "MS PowerPoint 97", "talk.final☆.ppt"},
                                         CopyNameCase{"talk", "MS PowerPoint 97", "talk☆.ppt"},
                                         CopyNameCase{"talk.pptx", "Impress MS PowerPoint 2007 XML", "talk☆.ppt"}));

} // namespace
