#include "office/DocumentWalk.h"

#include "office/Cell.h"
#include "office/OfficeError.h"
#include "office/Worksheet.h"
#include "office/memory/MemoryShape.h"
#include "office/memory/MemoryTable.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/StoryBuilder.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/memory/WorkbookBuilder.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace office;
using namespace office::memory;

namespace {

std::shared_ptr<MemoryShape> textBox(const QString &text)
{
    return MemoryShape::textBox(StoryBuilder(text).build());
}

// The texts at one place of the walk, "-" for a missing part.
QString texts(const PartsInStep &parts)
{
    QStringList each;
    for (const auto &part : parts)
        each.append(part ? part->Text() : u"-"_s);
    return each.join(u'|');
}

// Runs a step of the walk; one that fails is noted and skipped.
void skipped(const std::function<void()> &step, QStringList &visited)
{
    try {
        step();
    } catch (const OfficeError &) {
        visited.append(u"skipped"_s);
    }
}

// Writes down every place; a part whose first text is `failing` fails, and
// the walk is ended after `stopAfter` places. Failing steps are skipped.
class Recorder : public SlidePartVisitor {
public:
    bool part(const PartsInStep &parts) override
    {
        const QString text = texts(parts);
        if (text.startsWith(failing))
            throw OfficeError(u"unreadable"_s);
        visited.append(text);
        return visited.size() < stopAfter;
    }
    bool tableCell(const PartsInStep &cells) override
    {
        const bool goOn = part(cells);
        visited.last().prepend(u"cell "_s);
        return goOn;
    }
    bool shapeEnds() override
    {
        visited.append(u"/"_s);
        return true;
    }
    void step(const std::function<void()> &step) override { skipped(step, visited); }

    QStringList visited;
    QString failing = u"never"_s;
    qsizetype stopAfter = 1000;
};

// A converted copy and its source, their parts named by their texts.
std::shared_ptr<MemoryTextDocument> wordDocument(const QString &side, bool secondEndnote)
{
    TextDocumentBuilder builder;
    builder.text(side + u" main"_s).endnote(StoryBuilder(side + u" endnote 1"_s));
    if (secondEndnote)
        builder.endnote(StoryBuilder(side + u" endnote 2"_s));
    // The copy's second shape is a group, the source's a text box at the same place.
    builder.shape(textBox(side + u" box"_s))
        .shape(side == u"copy"_s ? MemoryShape::group({textBox(u"copy member"_s)}) : textBox(u"source box 2"_s))
        .section(true, false)
        .header(HeaderFooterIndex::Primary, StoryBuilder(side + u" header"_s))
        .header(HeaderFooterIndex::FirstPage, StoryBuilder(side + u" first header"_s));
    return builder.build();
}

TEST(DocumentWalk, WalksACopyAndItsSourceInStepAsTheCopyDecides)
{
    const auto copy = wordDocument(u"copy"_s, true);
    const auto source = wordDocument(u"source"_s, false);
    Recorder recorder;

    EXPECT_TRUE(walkWordParts({copy.get(), source.get()}, recorder));
    EXPECT_EQ(recorder.visited,
              (QStringList{u"copy main|source main"_s, u"copy endnote 1|source endnote 1"_s, u"copy box|source box"_s,
                           // a group of the copy is taken apart; the source's box there has no members
                           u"copy header|source header"_s, u"|"_s, u"copy first header|source first header"_s,
                           u"|"_s}));
}

TEST(DocumentWalk, SkipsAFailingStepAndEndsWhereTheVisitorSaysSo)
{
    const auto document = wordDocument(u"one"_s, true);
    Recorder skipping;
    skipping.failing = u"one header"_s;
    EXPECT_TRUE(walkWordParts({document.get()}, skipping));
    EXPECT_EQ(skipping.visited, (QStringList{u"one main"_s, u"one endnote 1"_s, u"one endnote 2"_s, u"one box"_s,
                                             u"source box 2"_s, u"skipped"_s, u""_s, u"one first header"_s, u""_s}));

    Recorder stopping;
    stopping.stopAfter = 3;
    EXPECT_FALSE(walkWordParts({document.get()}, stopping));
    EXPECT_EQ(stopping.visited, (QStringList{u"one main"_s, u"one endnote 1"_s, u"one endnote 2"_s}));
}

TEST(DocumentWalk, WalksSlidesShapeByShapeWithGroupsTakenApartAndTablesByRows)
{
    auto table = std::make_shared<MemoryTable>(2, 2);
    table->cell(1, 2)->append(u"b"_s, {});
    table->cell(2, 1)->append(u"c"_s, {});
    const auto presentation =
        PresentationBuilder()
            .slide({MemoryShape::group({textBox(u"member"_s), MemoryShape::group({textBox(u"deep"_s)})}),
                    MemoryShape::table(table), textBox(u""_s)})
            .slide({MemoryShape::picture(), textBox(u"last"_s)})
            .build();
    Recorder recorder;

    EXPECT_TRUE(walkSlideParts({presentation.get()}, recorder));
    EXPECT_EQ(recorder.visited, (QStringList{u"member"_s, u"/"_s, u"deep"_s, u"/"_s, u"cell "_s, u"cell b"_s,
                                             u"cell c"_s, u"cell "_s, u"/"_s, u"/"_s, u"/"_s, u"last"_s, u"/"_s}));
}

// Notes each cell found with its like, and each sheet done.
class CellRecorder : public SheetCellVisitor {
public:
    bool cell(const CellsInStep &cells) override
    {
        visited.append(cells[0]->Address() + u'|' + (cells[1] ? cells[1]->Value() : u"-"_s));
        return true;
    }
    void sheetDone(Worksheet &sheet) override { visited.append(sheet.Name() + u" done"_s); }
    void step(const std::function<void()> &step) override { skipped(step, visited); }

    QStringList visited;
};

TEST(DocumentWalk, FindsEachSymbolInTurnSheetBySheetAndPairsCellsByAddress)
{
    const QChar sought[] = {u'甲', u'乙'};
    const auto copy = WorkbookBuilder()
                          .sheet(u"one"_s)
                          .cell(u"A1"_s, u"乙"_s)
                          .cell(u"B1"_s, u"甲"_s)
                          .cell(u"A2"_s, u"甲"_s)
                          .sheet(u"empty"_s)
                          .sheet(u"copy only"_s)
                          .cell(u"C3"_s, u"乙"_s)
                          .build();
    const auto source = WorkbookBuilder()
                            .sheet(u"one"_s)
                            .cell(u"A1"_s, u"s1"_s)
                            .cell(u"B1"_s, u"s2"_s)
                            .cell(u"A2"_s, u"s3"_s)
                            .sheet(u"empty"_s)
                            .build();
    CellRecorder recorder;

    EXPECT_TRUE(walkSheetCells({copy.get(), source.get()}, sought, recorder));
    EXPECT_EQ(recorder.visited, (QStringList{// 甲: the search comes round to the first cell found last
                                             u"$A$2|s3"_s, u"$B$1|s2"_s, u"$A$1|s1"_s, u"one done"_s, u"empty done"_s,
                                             // the source has no such sheet: its cells are missing
                                             u"skipped"_s, u"$C$3|-"_s, u"copy only done"_s}));
}

// Writes each cell found over as the conversion would: each symbol goes,
// and a cell named in `converted` loses every symbol at its first visit.
class CellWriter : public SheetCellVisitor {
public:
    explicit CellWriter(QString symbols, QStringList converted)
        : m_symbols(std::move(symbols))
        , m_converted(std::move(converted))
    {
    }

    bool cell(const CellsInStep &cells) override
    {
        Cell &cell = *cells[0];
        visited.append(cell.Address() + u'|' + cell.Value());
        QString text = cell.Value();
        text.remove(m_symbols.front());
        if (m_converted.contains(cell.Address()))
            text.removeIf([&](QChar c) { return m_symbols.contains(c); });
        cell.SetValue(text);
        return true;
    }

    QStringList visited;

private:
    QString m_symbols;
    QStringList m_converted;
};

TEST(DocumentWalk, ACellIsSoughtForEachSymbolAsItStandsAfterTheVisitsBefore)
{
    const QChar sought[] = {u'甲', u'乙'};
    const auto copy = WorkbookBuilder()
                          .cell(u"A1"_s, u"乙"_s)
                          .cell(u"A2"_s, u"甲乙"_s)
                          .cell(u"B2"_s, u"甲乙"_s)
                          .cell(u"C3"_s, u"甲"_s)
                          .build();
    CellWriter writer(u"甲乙"_s, {u"$B$2"_s});

    EXPECT_TRUE(walkSheetCells({copy.get()}, sought, writer));
    EXPECT_EQ(writer.visited, (QStringList{u"$B$2|甲乙"_s, u"$C$3|甲"_s, u"$A$2|甲乙"_s,
                                           // B2 no longer holds 乙; A2 still does
                                           u"$A$1|乙"_s, u"$A$2|乙"_s}));
}

} // namespace
