/*
 * Walks documents of one kind in step and hands a visitor what stands at each place in every
 * document. The helpers each, shortest and at turn per-document lists into per-place vectors, cut
 * to the shortest list. Every read and visit goes through the visitor's step via inStep or
 * readInStep, so a visitor that skips failures gets empty lists or carries on. WordWalk, SlideWalk
 * and SheetWalk hold the documents and visitor by reference for one walk, and the public functions
 * stop as soon as a visit answers false. ungroupedShapes flattens groups with an explicit stack.
 */
#include "DocumentWalk.h"

#include "Cell.h"
#include "CellAddress.h"
#include "HeaderFooter.h"
#include "Presentation.h"
#include "Section.h"
#include "Shape.h"
#include "Slide.h"
#include "Table.h"
#include "TextDocument.h"
#include "Workbook.h"
#include "Worksheet.h"

#include <QString>

#include <algorithm>

namespace office {

namespace {

using Shapes = std::vector<std::shared_ptr<Shape>>;

// What `read` gives for each of `items`, in their order.
template <class Item, class Read> auto each(const std::vector<Item> &items, Read read)
{
    // decltype only names the type read returns; items.front() is not evaluated here, so an empty
    // items gives an empty vector.
    std::vector<decltype(read(items.front()))> results;
    results.reserve(items.size());
    for (const Item &item : items)
        results.push_back(read(item));
    return results;
}

// The length of the shortest of `lists`.
template <class List> size_t shortest(const std::vector<List> &lists)
{
    // No lists gives 0; otherwise the minimum size, e.g. sizes 3, 5 and 2 give 2.
    size_t length = lists.empty() ? 0 : lists.front().size();
    for (const List &list : lists)
        length = std::min(length, list.size());
    return length;
}

// The items at `place` of every one of `lists`.
template <class List> auto at(const std::vector<List> &lists, size_t place)
{
    // The caller keeps place below shortest(lists), since list[place] is not bounds-checked.
    return each(lists, [place](const List &list) { return list[place]; });
}

// Runs `body` as one step of the walk; false when the visitor ended the
// walk in it (a step skipped after a failure goes on).
bool inStep(WalkSteps &steps, const std::function<bool()> &body)
{
    // goOn starts true, so a step that the visitor skips after a failure counts as going on;
    // body's false only comes through when body ran to its end.
    bool goOn = true;
    steps.step([&] { goOn = body(); });
    return goOn;
}

// Reads a collection of every document in one step; empty lists when the
// step was skipped after a failure.
template <class List> std::vector<List> readInStep(WalkSteps &steps, const std::function<std::vector<List>()> &read)
{
    // Stays empty unless read returns inside the step, so callers pair nothing for a skipped read.
    std::vector<List> lists;
    steps.step([&] { lists = read(); });
    return lists;
}

// The visit of the text frames of shapes alike when the first holds text
// (Shape::HasText); the first's frame is asked once, for its length and its
// visit.
bool frameText(const ShapesInStep &shapes, PartVisitor &visitor)
{
    // Only the first document's frame decides whether the place is visited: a null or empty first
    // frame visits nothing and the walk goes on. The others' frames are passed as they are, even
    // when empty.
    const auto first = shapes.front()->TextFrame();
    if (!first || first->Length() == 0)
        return true;
    PartsInStep frames{first};
    for (size_t i = 1; i < shapes.size(); ++i)
        frames.push_back(shapes[i]->TextFrame());
    return visitor.part(frames);
}

// The text frames with text of `collections`, groups taken apart.
bool shapeTexts(const std::vector<Shapes> &collections, PartVisitor &visitor)
{
    // Each ungrouped place runs in its own step, so a failing frame skips only that place.
    for (const ShapesInStep &shapes : ungroupedShapes(collections)) {
        if (!inStep(visitor, [&] { return frameText(shapes, visitor); }))
            return false;
    }
    return true;
}

// The Word walk over one set of documents, in the order the header gives; each stage is read in a
// step and paired by place.
class WordWalk {
public:
    WordWalk(const std::vector<TextDocument *> &documents, PartVisitor &visitor)
        : m_documents(documents)
        , m_visitor(visitor)
    {
    }

    bool all()
    {
        // A document closed as the walk starts fails this first step as any other.
        const auto main = readInStep<std::shared_ptr<Story>>(
            m_visitor, [&] { return each(m_documents, [](TextDocument *document) { return document->Content(); }); });
        // main is empty only when there are no documents or the read was skipped; then the main
        // text is not visited and the walk goes on.
        if (!main.empty() && !m_visitor.part(main))
            return false;
        // Footnotes, endnotes and comments each come as one list of stories per document;
        // stories() pairs them by index.
        for (auto notes : {&TextDocument::Footnotes, &TextDocument::Endnotes, &TextDocument::Comments}) {
            if (!stories(readInStep<PartsInStep>(m_visitor, [&] { return each(m_documents, std::mem_fn(notes)); })))
                return false;
        }
        // All floating shapes are walked inside one outer step, and each place also has its own
        // inner step in shapeTexts.
        if (!inStep(m_visitor, [&] { return shapeTexts(each(m_documents, std::mem_fn(&TextDocument::Shapes)), m_visitor); }))
            return false;
        using Sections = std::vector<std::shared_ptr<Section>>;
        const auto sections = readInStep<Sections>(
            m_visitor, [&] { return each(m_documents, std::mem_fn(&TextDocument::Sections)); });
        // With no sections, or a skipped read, count is 0 and the header-shape step below is not
        // run.
        const size_t count = shortest(sections);
        for (size_t s = 0; s < count; ++s) {
            if (!section(at(sections, s)))
                return false;
        }
        // Only the first section's primary headers are used for shapes, because the headers reach
        // one document-wide shape collection.
        return count == 0 || inStep(m_visitor, [&] { return firstHeaderShapes(at(sections, 0)); });
    }

private:
    using SectionsInStep = std::vector<std::shared_ptr<Section>>;
    using HeaderFooterOf = std::shared_ptr<HeaderFooter> (Section::*)(HeaderFooterIndex);

    bool stories(const std::vector<PartsInStep> &lists)
    {
        // Pairs the i-th story of each document, up to the document with the fewest.
        const size_t count = shortest(lists);
        for (size_t i = 0; i < count; ++i) {
            if (!m_visitor.part(at(lists, i)))
                return false;
        }
        return true;
    }

    bool section(const SectionsInStep &sections)
    {
        // Primary is always walked; the first document's section alone adds the first-page and
        // even-page kinds, and a skipped step leaves only Primary.
        std::vector<HeaderFooterIndex> kinds{HeaderFooterIndex::Primary};
        m_visitor.step([&] {
            if (sections.front()->DifferentFirstPageHeaderFooter())
                kinds.push_back(HeaderFooterIndex::FirstPage);
            if (sections.front()->OddAndEvenPagesHeaderFooter())
                kinds.push_back(HeaderFooterIndex::EvenPages);
        });
        // For each kind the header comes before the footer.
        for (const HeaderFooterIndex kind : kinds) {
            for (const HeaderFooterOf which : {&Section::Header, &Section::Footer}) {
                if (!inStep(m_visitor, [&] { return m_visitor.part(headersOrFooters(sections, which, kind)); }))
                    return false;
            }
        }
        return true;
    }

    static PartsInStep headersOrFooters(const SectionsInStep &sections, HeaderFooterOf which, HeaderFooterIndex kind)
    {
        return each(sections, [&](const std::shared_ptr<Section> &section) -> std::shared_ptr<Story> {
            // Calls Header or Footer through the member pointer; a document lacking that header or
            // footer gives a null part.
            const auto headerOrFooter = ((*section).*which)(kind);
            return headerOrFooter ? headerOrFooter->Range() : nullptr;
        });
    }

    bool firstHeaderShapes(const SectionsInStep &sections)
    {
        const auto headers = each(sections, [](const std::shared_ptr<Section> &section) {
            return section->Header(HeaderFooterIndex::Primary);
        });
        // If any document lacks a primary header, no header shapes are visited and the walk goes
        // on.
        if (std::ranges::any_of(headers, [](const auto &header) { return !header; }))
            return true;
        return shapeTexts(each(headers, [](const auto &header) { return header->Shapes(); }), m_visitor);
    }

    const std::vector<TextDocument *> &m_documents;
    PartVisitor &m_visitor;
};

// The walk of one place of slides across presentations, with each shape framed by shapeBegins and
// shapeEnds.
class SlideWalk {
public:
    explicit SlideWalk(SlidePartVisitor &visitor)
        : m_visitor(visitor)
    {
    }

    bool slide(const std::vector<std::shared_ptr<Slide>> &slides)
    {
        const auto shapes = readInStep<Shapes>(m_visitor, [&] { return each(slides, std::mem_fn(&Slide::Shapes)); });
        const size_t count = shortest(shapes);
        for (size_t j = 0; j < count; ++j) {
            // Wraps each document's j-th shape as a one-shape collection, so ungroupedShapes gives
            // that shape or, for a group, its members, before the next top-level shape is read.
            const auto members = readInStep<ShapesInStep>(m_visitor, [&] {
                return ungroupedShapes(each(at(shapes, j), [](const std::shared_ptr<Shape> &shape) {
                    return Shapes{shape};
                }));
            });
            for (const ShapesInStep &member : members) {
                // shapeBegins and shapeEnds run outside any step; a false from shapeBegins ends
                // the walk before the text is visited.
                if (!m_visitor.shapeBegins() || !inStep(m_visitor, [&] { return text(member); }) || !m_visitor.shapeEnds())
                    return false;
            }
        }
        return true;
    }

private:
    bool text(const ShapesInStep &shapes)
    {
        Shape &first = *shapes.front();
        // A shape with a text frame is visited as text even if it also reports a table.
        if (first.HasTextFrame())
            return frameText(shapes, m_visitor);
        if (!first.HasTable())
            return true;
        const auto tables = each(shapes, [](const std::shared_ptr<Shape> &shape) { return shape->Table(); });
        // The first table's size sets the 1-based rows and columns; the other tables are asked for
        // the cell at the same row and column.
        const int rows = tables.front()->Rows();
        const int columns = tables.front()->Columns();
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                // Each cell is its own step, so one failing cell skips only that cell.
                if (!inStep(m_visitor, [&] {
                        return m_visitor.tableCell(
                            each(tables, [&](const std::shared_ptr<Table> &table) { return table->Cell(r, c); }));
                    }))
                    return false;
            }
        }
        return true;
    }

    SlidePartVisitor &m_visitor;
};

// Walks one workbook sheet at a time, pairing it by name with the other workbooks' sheets.
class SheetWalk {
public:
    SheetWalk(const std::vector<Workbook *> &documents, std::span<const QChar> sought, SheetCellVisitor &visitor)
        : m_documents(documents)
        , m_sought(sought)
        , m_visitor(visitor)
    {
    }

    bool sheet(const std::shared_ptr<Worksheet> &sheet)
    {
        // empty starts true, so a skipped step leaves the sheet's texts unread.
        bool empty = true;
        m_visitor.step([&] { empty = sheet->UsedRangeEmpty(); });
        std::vector<std::shared_ptr<Worksheet>> sheets{sheet};
        // The other workbooks' sheets are found by the first sheet's name; a skipped lookup leaves
        // the slot null from emplace_back.
        for (size_t d = 1; d < m_documents.size(); ++d) {
            sheets.emplace_back();
            m_visitor.step([&] { sheets.back() = m_documents[d]->Sheet(sheet->Name()); });
        }
        // The sheet is read once; a cell's text is read again after its visit
        // when it held a symbol still to be sought.
        auto texts = empty ? std::vector<CellText>() : readInStep<CellText>(m_visitor, [&] { return sheet->CellTexts(); });
        for (size_t s = 0; s < m_sought.size(); ++s) {
            auto found = searchOrder(texts, QString(m_sought[s]));
            // Moves the first index found to the end, e.g. [4, 9, 12] becomes [9, 12, 4].
            if (!found.empty())
                std::rotate(found.begin(), found.begin() + 1, found.end());
            for (const size_t at : found) {
                // place refers into texts, so a re-read text is what the searches for later
                // symbols see.
                CellText &place = texts[at];
                std::shared_ptr<Cell> cell;
                // cell is set inside the step; when the step is skipped it stays null and the text
                // is not read again.
                if (!inStep(m_visitor, [&] {
                        cell = sheet->Range(cellAddress(place.row, place.column));
                        return m_visitor.cell(cellsAt(sheets, cell));
                    }))
                    return false;
                // Only symbols after s matter, because earlier ones are done. For example, with
                // sought {a, b} at s = 0, a cell holding "ab" is re-read, since its visit may have
                // changed it before b is sought.
                if (cell && holdsAny(place.text, m_sought.subspan(s + 1)))
                    m_visitor.step([&] { place.text = cell->Value(); });
            }
        }
        // Called for every sheet, empty ones included, and outside any step.
        m_visitor.sheetDone(*sheet);
        return true;
    }

private:
    static bool holdsAny(const QString &text, std::span<const QChar> symbols)
    {
        return std::ranges::any_of(symbols, [&](QChar symbol) { return text.contains(symbol); });
    }

    // The cell found and the cells at its address in the other sheets.
    static CellsInStep cellsAt(const std::vector<std::shared_ptr<Worksheet>> &sheets, const std::shared_ptr<Cell> &found)
    {
        // The found cell comes first; a sheet missing in another workbook gives null there.
        CellsInStep cells{found};
        for (size_t d = 1; d < sheets.size(); ++d)
            cells.push_back(sheets[d] ? sheets[d]->Range(found->Address()) : nullptr);
        return cells;
    }

    const std::vector<Workbook *> &m_documents;
    std::span<const QChar> m_sought;
    SheetCellVisitor &m_visitor;
};

} // namespace

std::vector<ShapesInStep> ungroupedShapes(const std::vector<Shapes> &collections)
{
    // sort splits each place by the first document's shape type: groups go on the stack, and other
    // shapes go to the result.
    std::vector<ShapesInStep> groups; // a stack
    std::vector<ShapesInStep> shapes;
    const auto sort = [&](const std::vector<Shapes> &lists) {
        const size_t count = shortest(lists);
        for (size_t i = 0; i < count; ++i) {
            ShapesInStep place = at(lists, i);
            (place.front()->Type() == GroupShapeType ? groups : shapes).push_back(std::move(place));
        }
    };
    sort(collections);
    // Pops the last group found, so nested groups are taken apart depth first.
    while (!groups.empty()) {
        const ShapesInStep group = std::move(groups.back());
        groups.pop_back();
        // Each document's group members are paired by place, up to the group with the fewest.
        sort(each(group, [](const std::shared_ptr<Shape> &shape) { return shape->GroupItems(); }));
    }
    return shapes;
}

bool walkWordParts(const std::vector<TextDocument *> &documents, PartVisitor &visitor)
{
    return WordWalk(documents, visitor).all();
}

bool walkSlideParts(const std::vector<Presentation *> &documents, SlidePartVisitor &visitor)
{
    using Slides = std::vector<std::shared_ptr<Slide>>;
    // Slides of all presentations are read in one step and paired up to the presentation with the
    // fewest.
    const auto slides = readInStep<Slides>(visitor, [&] { return each(documents, std::mem_fn(&Presentation::Slides)); });
    SlideWalk walk(visitor);
    const size_t count = shortest(slides);
    for (size_t s = 0; s < count; ++s) {
        if (!walk.slide(at(slides, s)))
            return false;
    }
    return true;
}

bool walkSheetCells(const std::vector<Workbook *> &documents, std::span<const QChar> sought,
                    SheetCellVisitor &visitor)
{
    // Only the first workbook's worksheets decide which sheets are walked, so documents must not
    // be empty.
    const auto sheets = readInStep<std::shared_ptr<Worksheet>>(visitor, [&] { return documents.front()->Worksheets(); });
    SheetWalk walk(documents, sought, visitor);
    for (const auto &sheet : sheets) {
        if (!walk.sheet(sheet))
            return false;
    }
    return true;
}

} // namespace office
