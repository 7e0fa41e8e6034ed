// The members of a PowerPoint host that the drivers use (the conversion of a
// presentation and the batch tool's, through the walk of slide parts), held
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

using SlideContract = HostContract;

// What a shape of the first slide is.
struct ShapeCase {
    const char* name;
    // True only for the group shape, whose type must be GroupShapeType and whose GroupItems must
    // be non-empty; every other case must give an empty GroupItems.
    bool group;
    const char16_t* text; // null for a shape without text
    // Drives both HasTable() and Table() being non-null; a group or a table must also report no
    // text frame.
    bool table;
};

// In the order of the shapes on the first slide of pictureFile(): a text box "top", a group whose
// inner group holds "deep", a 2×3 table, and a picture with neither text nor table.
const ShapeCase firstSlide[] = {
    {"textBox", false, u"top", false},
    {"group", true, nullptr, false},
    {"table", false, nullptr, true},
    {"picture", false, nullptr, false},
};

TEST_P(SlideContract, SlidesHoldTextBoxesGroupsTablesAndPictures)
{
    const auto slides = host->presentation(pictureFile())->Slides();
    ASSERT_EQ(slides.size(), 2u);
    const auto shapes = slides[0]->Shapes();
    ASSERT_EQ(shapes.size(), std::size(firstSlide));
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapeCase& c = firstSlide[i];
        Shape& shape = *shapes[i];
        EXPECT_EQ(shape.Type() == GroupShapeType, c.group) << c.name;
        EXPECT_EQ(shape.GroupItems().empty(), !c.group) << c.name;
        EXPECT_EQ(shape.HasTable(), c.table) << c.name;
        EXPECT_EQ(shape.Table() != nullptr, c.table) << c.name;
        EXPECT_EQ(shape.HasText(), c.text != nullptr) << c.name;
        // Checked for every shape, picture included: HasTextFrame must agree with TextFrame()
        // being non-null, so callers may test either one.
        EXPECT_EQ(shape.HasTextFrame(), shape.TextFrame() != nullptr) << c.name;
        if (c.text)
            EXPECT_EQ(shape.TextFrame()->Text(), QString::fromUtf16(c.text)) << c.name;
        if (c.group || c.table)
            EXPECT_FALSE(shape.HasTextFrame()) << c.name;
    }
    // The outer group holds a single item that is itself a group, so reaching "deep" takes two
    // levels of GroupItems.
    const auto inner = shapes[1]->GroupItems();
    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(inner[0]->Type(), GroupShapeType);
    EXPECT_EQ(inner[0]->GroupItems().at(0)->TextFrame()->Text(), u"deep"_s);

    const auto table = shapes[2]->Table();
    EXPECT_EQ(table->Rows(), 2);
    EXPECT_EQ(table->Columns(), 3);
    // Cells are addressed from 1 as (row, column): (2, 3) is the last cell of the 2×3 table and
    // holds "cell", while (1, 1) is empty.
    EXPECT_EQ(table->Cell(2, 3)->Text(), u"cell"_s);
    EXPECT_EQ(table->Cell(1, 1)->Text(), QString());
    // One index out of range on each side: row 3 of 2 rows, column 4 of 3 columns, and 0 for
    // either index because counting starts at 1; each must throw OfficeError.
    for (const auto& [row, column] : {std::pair{3, 1}, {1, 4}, {0, 1}, {1, 0}})
        EXPECT_THROW(table->Cell(row, column), OfficeError) << row << ", " << column;

    ASSERT_EQ(slides[1]->Shapes().size(), 1u);
    EXPECT_EQ(slides[1]->Shapes()[0]->TextFrame()->Text(), u"second"_s);
}

TEST_P(SlideContract, TheWindowShowsTheNormalViewAndGoesToASlide)
{
    Window& window = host->presentation(pictureFile())->ActiveWindow();
    EXPECT_EQ(window.ViewType(), PowerPointNormalView);
    // SlideIndex counts from 1, and the window opens on the first slide.
    EXPECT_EQ(window.SlideIndex(), 1);
    window.GotoSlide(2);
    EXPECT_EQ(window.SlideIndex(), 2);
    window.SetViewType(PowerPointNormalView);
    // Setting the view the window already shows must not send it back to the first slide.
    EXPECT_EQ(window.SlideIndex(), 2) << "setting the view it shows keeps the slide";
}

// What a walk of slide parts met, in order: "[" and "]" around each shape,
// a text frame's text, a table cell's text after "|".
class WalkRecord : public SlidePartVisitor {
public:
    // The comma operator appends the marker and then yields true; every callback of this visitor
    // returns true.
    bool shapeBegins() override { return met << u"["_s, true; }
    bool shapeEnds() override { return met << u"]"_s, true; }
    // A step can hold more than one part: walked over two presentations, each step gives one part
    // of each, so each text is recorded once per presentation.
    bool part(const PartsInStep& parts) override
    {
        for (const auto& part : parts)
            met << part->Text();
        return true;
    }
    bool tableCell(const PartsInStep& cells) override
    {
        for (const auto& cell : cells)
            met << u"|"_s + cell->Text();
        return true;
    }

    QStringList met;
};

// Traced over the fixture: "[top]" for the text box; "[deep]" for the group, with the inner group
// adding no brackets of its own; "[" then the six cells row by row, (1,1) through (2,3), with only
// the last holding "cell", then "]"; "[]" for the picture; and "[second]" for the second slide.
const QStringList walked{u"["_s,  u"top"_s, u"]"_s, u"["_s, u"deep"_s, u"]"_s, u"["_s, u"|"_s,
                         u"|"_s,  u"|"_s,   u"|"_s, u"|"_s, u"|cell"_s, u"]"_s, u"["_s, u"]"_s,
                         u"["_s,  u"second"_s, u"]"_s};

TEST_P(SlideContract, TheWalkMeetsEachShapeItsTextAndItsTableCellsByRows)
{
    const auto presentation = host->presentation(pictureFile());
    WalkRecord record;
    EXPECT_TRUE(walkSlideParts({presentation.get()}, record));
    EXPECT_EQ(record.met, walked);
}

TEST_P(SlideContract, FramesAndTableCellsHoldRangesAndFontsPerCharacter)
{
    const auto shapes = host->presentation(pictureFile())->Slides()[0]->Shapes();
    expectFlatRanges(*shapes[0]->TextFrame());
    // Cell (1, 2) is one of the empty cells, so the range checks run on a cell that starts out
    // empty.
    expectFlatRanges(*shapes[2]->Table()->Cell(1, 2));
    // The font checks run on the nested group's frame and on cell (2, 1), so a frame inside two
    // groups and a table cell are both covered.
    expectWrittenFonts(*shapes[1]->GroupItems()[0]->GroupItems()[0]->TextFrame());
    expectWrittenFonts(*shapes[2]->Table()->Cell(2, 1));
}

TEST_P(SlideContract, FramesAndTableCellsWrittenAfterTheirFontIsReadTakeTheFirstReplacedCharactersFormat)
{
    const auto shapes = host->presentation(pictureFile())->Slides()[0]->Shapes();
    expectWrittenAfterTheFontIsRead(*shapes[0]->TextFrame());
    expectWrittenAfterTheFontIsRead(*shapes[2]->Table()->Cell(2, 1));
}

TEST_P(SlideContract, FramesAndTableCellsMoveAndFollowEditsAsEveryStory)
{
    const auto shapes = host->presentation(pictureFile())->Slides()[0]->Shapes();
    // The text box's frame and the table's first cell are each checked in turn.
    for (const auto& story : {shapes[0]->TextFrame(), shapes[2]->Table()->Cell(1, 1)}) {
        // Rewrites the content of the same frame or cell to the requested text and hands that
        // story back, rather than creating a new one.
        const StoryOf holding = [&](const QString& text) {
            story->Content()->SetText(text);
            return story;
        };
        expectRangesMoveByCounts(holding);
        expectRangesFollowEdits(holding);
        expectParagraphs(holding);
    }
}

// A presentation saved under a name, with the filter its extension stands for.
struct ShowFile {
    const char* name;
    const char* filter;
};

// Each extension maps to the filter name that SaveFormat() must report after SaveAs.
const ShowFile showFiles[] = {
    {"talk.pptx", "Impress MS PowerPoint 2007 XML"},
    {"talk.odp", "impress8"},
};

// As a conversion goes: the presentation saved, a copy of it saved as a
// binary presentation and opened, written and saved, then opened again.
// (Text written into a slide's shape does not mark a presentation of the
// office changed, so Saved is asked after saving only.)
TEST_P(SlideContract, SavedPresentationsAndTheirCopiesKeepShapesTextsAndFonts)
{
    const QString kai = u"標楷體外字集一"_s;
    for (const ShowFile& format : showFiles) {
        const QString name = file(QString::fromLatin1(format.name));
        // The copy's name starts with the non-ASCII "☆" and puts ".ppt" after the source's own
        // extension.
        const QString copyName = file(u"☆"_s + QString::fromLatin1(format.name) + u".ppt"_s);
        const auto presentation = host->presentation(pictureFile());
        const auto top = presentation->Slides()[0]->Shapes()[0]->TextFrame();
        top->Range(0, 1)->SetText(u"\uF6A3"_s);
        top->Range(0, 1)->SetFontName(kai);
        EXPECT_FALSE(presentation->Saved()) << format.name;
        presentation->SaveAs(name);
        EXPECT_TRUE(presentation->Saved()) << format.name;
        EXPECT_EQ(presentation->FullName(), name) << format.name;
        EXPECT_EQ(presentation->SaveFormat(), QString::fromLatin1(format.filter)) << format.name;

        presentation->SaveCopyAs(copyName, PowerPointBinaryFormat);
        // SaveCopyAs must leave the source presentation under the name it was last saved as.
        EXPECT_EQ(presentation->FullName(), name) << format.name;
        // reopen gives a generic document; the cast yields null if it is not a presentation, which
        // the next assertion catches.
        const auto copy = std::dynamic_pointer_cast<Presentation>(host->reopen(HostKind::PowerPoint, copyName));
        ASSERT_TRUE(copy) << format.name;
        EXPECT_EQ(copy->SaveFormat(), PowerPointBinaryFormat) << format.name;
        WalkRecord record;
        // The copy is listed first, so in each step the copy's part comes before the source's.
        walkSlideParts({copy.get(), presentation.get()}, record);
        QStringList inStep; // each part of the copy, then the same of the source
        for (const QString& met : walked) {
            const QString text = met == u"top"_s ? u"\uF6A3op"_s : met;
            inStep << text;
            if (met != u"["_s && met != u"]"_s)
                inStep << text;
        }
        EXPECT_EQ(record.met, inStep) << format.name;
        const auto copyTop = copy->Slides()[0]->Shapes()[0]->TextFrame();
        EXPECT_EQ(copyTop->Text(), u"\uF6A3op"_s) << format.name;
        EXPECT_EQ(copyTop->Range(0, 1)->FontName(), kai) << format.name;
        // The copy is edited and saved again in its own binary format.
        copyTop->Range(0, 1)->SetText(u"木"_s);
        copy->Save();
        EXPECT_TRUE(copy->Saved()) << format.name;

        const auto again = std::dynamic_pointer_cast<Presentation>(host->reopen(HostKind::PowerPoint, copyName));
        ASSERT_TRUE(again) << format.name;
        WalkRecord reread;
        walkSlideParts({again.get()}, reread);
        QStringList written = walked;
        // Entry 1 of walked is the text box's "top"; only its first character changed, so every
        // other entry stays the same.
        written.replace(1, u"木op"_s);
        EXPECT_EQ(reread.met, written) << format.name;
        // The font set before the first save must still cover the first character after 木 replaced
        // it and the copy was saved and reopened.
        EXPECT_EQ(again->Slides()[0]->Shapes()[0]->TextFrame()->Range(0, 1)->FontName(), kai) << format.name;
    }
}

// Every test above runs once for each host that contractHosts() yields, with each case named by
// hostCaseName.
INSTANTIATE_TEST_SUITE_P(Hosts, SlideContract, contractHosts(), hostCaseName);

} // namespace
