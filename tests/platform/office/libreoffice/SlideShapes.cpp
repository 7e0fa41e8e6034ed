/*
 * Builds slides in an Impress document through the office's own UNO calls, so tests get
 * presentations whose shapes are known. The constructor finds slide `index`, adding slides until
 * the presentation has it, and removes every shape already on it, so each use starts from an empty
 * page. textBox, table and picture all get their shape from shape(), which creates the named
 * service through the document's factory and gives it a fixed size of 4000 by 1500. Each of them
 * adds the shape to the page before setting its text, table cells or graphic. group and picture
 * also use the component context, for a shape collection and a graphic provider.
 */
#include "SlideShapes.h"

#include "Uno.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/ShapeCollection.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XShapeGrouper.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>

#include <QUrl>

using namespace css;

SlideShapes::SlideShapes(uno::Reference<uno::XComponentContext> context, uno::Reference<frame::XModel> model, int index)
    : context_(std::move(context)), model_(std::move(model))
{
    // UNO_QUERY_THROW throws when the model has no draw pages, so a model that is not a drawing or
    // presentation document fails here rather than later.
    auto pages = uno::Reference<drawing::XDrawPagesSupplier>(model_, uno::UNO_QUERY_THROW)->getDrawPages();
    // One slide is added per pass until the count exceeds `index`: a presentation of 1 slide asked
    // for index 2 gets two more.
    while (pages->getCount() <= index)
        pages->insertNewByIndex(pages->getCount());
    page_.set(pages->getByIndex(index), uno::UNO_QUERY_THROW);
    // The first shape is removed each time until none are left, so shifting indices never skip a
    // shape.
    while (page_->getCount() > 0)
        page_->remove(uno::Reference<drawing::XShape>(page_->getByIndex(0), uno::UNO_QUERY_THROW));
}

// The new shape is not on the page yet; each caller adds it itself.
uno::Reference<drawing::XShape> SlideShapes::shape(const char* service)
{
    uno::Reference<lang::XMultiServiceFactory> factory(model_, uno::UNO_QUERY_THROW);
    uno::Reference<drawing::XShape> made(factory->createInstance(rtl::OUString::createFromAscii(service)), uno::UNO_QUERY_THROW);
    made->setSize(awt::Size(4000, 1500));
    return made;
}

uno::Reference<drawing::XShape> SlideShapes::textBox(const QString& body)
{
    auto box = shape("com.sun.star.drawing.TextShape");
    page_->add(box);
    uno::Reference<text::XText>(box, uno::UNO_QUERY_THROW)->setString(office::libreoffice::toOUString(body));
    return box;
}

uno::Reference<drawing::XShape> SlideShapes::group(const uno::Reference<drawing::XShape>& member)
{
    // XShapeGrouper::group takes a collection, so the one member is wrapped in a collection of its
    // own.
    auto members = drawing::ShapeCollection::create(context_);
    members->add(member);
    return uno::Reference<drawing::XShape>(uno::Reference<drawing::XShapeGrouper>(page_, uno::UNO_QUERY_THROW)->group(members),
                                          uno::UNO_QUERY_THROW);
}

uno::Reference<table::XTable> SlideShapes::table(int rows, int columns)
{
    auto table = shape("com.sun.star.drawing.TableShape");
    page_->add(table);
    uno::Reference<beans::XPropertySet> properties(table, uno::UNO_QUERY_THROW);
    // The cells are reached through the shape's Model property. The counts below treat a new table
    // as having one row and one column: table(3, 2) inserts 2 rows and 1 column, and a count of 1
    // or less inserts none.
    uno::Reference<table::XTable> cells(properties->getPropertyValue("Model"), uno::UNO_QUERY_THROW);
    if (rows > 1)
        cells->getRows()->insertByIndex(0, rows - 1);
    if (columns > 1)
        cells->getColumns()->insertByIndex(0, columns - 1);
    return cells;
}

uno::Reference<drawing::XShape> SlideShapes::picture(const QString& imageFile)
{
    // The graphic provider loads by URL, so the local path is turned into a fully encoded file
    // URL, with spaces and non-ASCII characters escaped.
    uno::Sequence<beans::PropertyValue> source(1);
    source[0].Name = "URL";
    source[0].Value <<= office::libreoffice::toOUString(QUrl::fromLocalFile(imageFile).toString(QUrl::FullyEncoded));
    auto picture = shape("com.sun.star.drawing.GraphicObjectShape");
    page_->add(picture);
    uno::Reference<beans::XPropertySet>(picture, uno::UNO_QUERY_THROW)
        ->setPropertyValue("Graphic", uno::Any(graphic::GraphicProvider::create(context_)->queryGraphic(source)));
    return picture;
}

// Rows and columns count from 1 here, but getCellByPosition takes a zero-based column first:
// setCell(t, 1, 2, s) writes the cell at column 1, row 0.
void SlideShapes::setCell(const uno::Reference<table::XTable>& table, int row, int column, const QString& text)
{
    uno::Reference<text::XText>(table->getCellByPosition(column - 1, row - 1), uno::UNO_QUERY_THROW)
        ->setString(office::libreoffice::toOUString(text));
}
