#pragma once

#include <QChar>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace office {

class Cell;
class Presentation;
class Shape;
class Story;
class TextDocument;
class Workbook;
class Worksheet;

// The walks over a document's text parts, written once for every host of a
// kind and every program that walks it. A walk goes through documents alike in
// step: one document alone, or a converted copy and the source it was made
// from. Each place of the walk hands over what stands there in every
// document, in the order the documents were given; the first document
// decides what the walk finds (whether a shape is a group, whether a section
// has a first-page header, the sheets and cells sought), the others follow
// by place, and a place that one of them lacks is null there. Collections
// are paired up to the shorter one.

using PartsInStep = std::vector<std::shared_ptr<Story>>;
using ShapesInStep = std::vector<std::shared_ptr<Shape>>;
using CellsInStep = std::vector<std::shared_ptr<Cell>>;

// How a walk runs each of its steps (reading a collection, visiting a place).
// By default as it is, so that a failure ends the walk; a conversion run
// skips a step that fails and goes on with the next.
class WalkSteps {
public:
    virtual ~WalkSteps() = default;
    virtual void step(const std::function<void()> &step) { step(); }
};

// What a walk does at each text part. Every answer false ends the walk, and
// the walk answers false.
class PartVisitor : public WalkSteps {
public:
    virtual bool part(const PartsInStep &parts) = 0;
};

// A presentation's walk also tells each shape (groups taken apart) before
// and after its text, and its table cells apart from text frames.
class SlidePartVisitor : public PartVisitor {
public:
    virtual bool shapeBegins() { return true; }
    virtual bool shapeEnds() { return true; }
    virtual bool tableCell(const PartsInStep &cells) { return part(cells); }
};

// What a workbook's walk does at each cell found, and after each sheet.
class SheetCellVisitor : public WalkSteps {
public:
    virtual bool cell(const CellsInStep &cells) = 0;
    virtual void sheetDone(Worksheet &) {}
};

// A Word document: the main text; each footnote, endnote and comment; the
// text frames with text of the floating shapes (ungroupedShapes); for each
// section its primary header and footer, its first-page header and footer
// when its first page differs, its even-page header and footer when odd and
// even pages differ; then the text frames with text of the shapes of the
// first section's primary header. A missing header or footer is a null part.
bool walkWordParts(const std::vector<TextDocument *> &documents, PartVisitor &visitor);

// A presentation, slide by slide, each top-level shape with the members of
// its groups (ungroupedShapes): a text frame with text, or every cell of a
// table by rows.
bool walkSlideParts(const std::vector<Presentation *> &documents, SlidePartVisitor &visitor);

// A workbook, sheet by sheet: in a sheet that holds a value, the cells that
// hold each of `sought` in turn (as they stand after the visits before), in
// the order of a search that starts after the first cell found and comes
// round to it last; the other workbooks' sheets are found by name and their
// cells by address. Each sheet's texts are read once.
bool walkSheetCells(const std::vector<Workbook *> &documents, std::span<const QChar> sought,
                    SheetCellVisitor &visitor);

// The shapes of collections alike that are no groups, with groups taken
// apart to any depth: first the collections' own shapes, then the members
// of each group, the last group found taken apart first (a stack), a group
// inside a group taken apart as the group's own members are.
std::vector<ShapesInStep> ungroupedShapes(const std::vector<std::vector<std::shared_ptr<Shape>>> &collections);

} // namespace office
