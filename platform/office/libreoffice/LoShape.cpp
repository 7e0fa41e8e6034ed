#include "LoShape.h"

#include "LoFlatStory.h"
#include "LoTable.h"
#include "OfficeCalls.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XTextConvert.hpp>

namespace office::libreoffice {

using namespace css;

LoShape::LoShape(uno::Reference<drawing::XShape> shape, LoStory::Selector select, Texts texts)
    : shape_(std::move(shape)), select_(std::move(select)), texts_(texts)
{
}

std::vector<std::shared_ptr<Shape>> LoShape::shapesOf(const uno::Reference<uno::XInterface>& collection,
                                                      const LoStory::Selector& select, Texts texts)
try {
    std::vector<std::shared_ptr<Shape>> shapes;
    uno::Reference<container::XIndexAccess> items(collection, uno::UNO_QUERY);
    if (!items.is())
        return shapes;
    for (sal_Int32 i = 0, count = items->getCount(); i < count; ++i)
        shapes.push_back(std::make_shared<LoShape>(uno::Reference<drawing::XShape>(items->getByIndex(i), uno::UNO_QUERY_THROW),
                                                   select, texts));
    return shapes;
} catch (...) { officeFailed(); }

const rtl::OUString& LoShape::shapeType() const
{
    if (!shapeType_)
        shapeType_ = shape_->getShapeType();
    return *shapeType_;
}

const uno::Reference<text::XText>& LoShape::text() const
{
    if (!text_)
        text_ = uno::Reference<text::XText>(shape_, uno::UNO_QUERY);
    return *text_;
}

// A drawing shape of a text page keeps its text as a slide's shape does, in
// a text without tables; only a Writer frame's text (a text box's own frame's
// too) can convert paragraphs into a table. Read as a flat text, a drawing
// shape's text makes none of the paragraph objects a search for tables would:
// the office frees such objects, when this side lets them go, without taking
// its lock, and its listing of a shape's paragraphs has been seen to crash
// on one freed that way.
bool LoShape::textHoldsTables() const
{
    return texts_ == Texts::MayHoldTables && uno::Reference<text::XTextConvert>(text(), uno::UNO_QUERY).is();
}

bool LoShape::isGroup() const
{
    return shapeType() == "com.sun.star.drawing.GroupShape";
}

bool LoShape::HasTable() const
try {
    return shapeType() == "com.sun.star.drawing.TableShape";
} catch (...) { officeFailed(); }

int LoShape::Type() const
try {
    // A slide's shape with text is a text shape, known without its kind.
    if (texts_ == Texts::Flat && text().is())
        return TextShapeType;
    if (isGroup())
        return GroupShapeType;
    if (HasTable())
        return TableShapeType;
    return HasTextFrame() ? TextShapeType : OtherShapeType;
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<Shape>> LoShape::GroupItems()
try {
    if (!isGroup())
        return {};
    return shapesOf(shape_, select_, texts_);
} catch (...) { officeFailed(); }

bool LoShape::HasTextFrame() const
try {
    // A slide's groups and tables have no text of their own, so that a
    // slide's shape is asked only for its text (a copy's shape walked beside
    // its source's is never asked its kind).
    if (texts_ == Texts::Flat)
        return text().is();
    return !isGroup() && !HasTable() && text().is();
} catch (...) { officeFailed(); }

std::shared_ptr<Story> LoShape::TextFrame()
try {
    if (!HasTextFrame())
        return nullptr;
    if (!textHoldsTables())
        return std::make_shared<LoFlatStory>(text(), StoryType::TextFrame, select_);
    return std::make_shared<LoStory>(text(), StoryType::TextFrame, select_);
} catch (...) { officeFailed(); }

std::shared_ptr<office::Table> LoShape::Table()
try {
    if (!HasTable())
        return nullptr;
    uno::Reference<beans::XPropertySet> properties(shape_, uno::UNO_QUERY_THROW);
    uno::Reference<table::XTable> model(properties->getPropertyValue("Model"), uno::UNO_QUERY_THROW);
    return std::make_shared<LoTable>(model, select_);
} catch (...) { officeFailed(); }

void LoShape::Select()
try {
    if (select_)
        select_(uno::Reference<uno::XInterface>(shape_, uno::UNO_QUERY));
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
