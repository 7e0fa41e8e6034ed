#include "LoShape.h"

#include "LoTable.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>

namespace office::libreoffice {

using namespace css;

LoShape::LoShape(uno::Reference<drawing::XShape> shape, LoStory::Selector select)
    : shape_(std::move(shape)), select_(std::move(select))
{
}

std::vector<std::shared_ptr<Shape>> LoShape::shapesOf(const uno::Reference<uno::XInterface>& collection,
                                                      const LoStory::Selector& select)
{
    std::vector<std::shared_ptr<Shape>> shapes;
    uno::Reference<container::XIndexAccess> items(collection, uno::UNO_QUERY);
    if (!items.is())
        return shapes;
    for (sal_Int32 i = 0; i < items->getCount(); ++i)
        shapes.push_back(std::make_shared<LoShape>(uno::Reference<drawing::XShape>(items->getByIndex(i), uno::UNO_QUERY_THROW), select));
    return shapes;
}

bool LoShape::isGroup() const
{
    return shape_->getShapeType() == "com.sun.star.drawing.GroupShape";
}

bool LoShape::HasTable() const
{
    return shape_->getShapeType() == "com.sun.star.drawing.TableShape";
}

int LoShape::Type() const
{
    if (isGroup())
        return GroupShapeType;
    if (HasTable())
        return TableShapeType;
    return HasTextFrame() ? TextShapeType : OtherShapeType;
}

std::vector<std::shared_ptr<Shape>> LoShape::GroupItems()
{
    if (!isGroup())
        return {};
    return shapesOf(shape_, select_);
}

bool LoShape::HasTextFrame() const
{
    return !isGroup() && !HasTable() && uno::Reference<text::XText>(shape_, uno::UNO_QUERY).is();
}

std::shared_ptr<Story> LoShape::TextFrame()
{
    if (!HasTextFrame())
        return nullptr;
    return std::make_shared<LoStory>(uno::Reference<text::XText>(shape_, uno::UNO_QUERY), StoryType::TextFrame, select_);
}

std::shared_ptr<office::Table> LoShape::Table()
{
    if (!HasTable())
        return nullptr;
    uno::Reference<beans::XPropertySet> properties(shape_, uno::UNO_QUERY_THROW);
    uno::Reference<table::XTable> model(properties->getPropertyValue("Model"), uno::UNO_QUERY_THROW);
    return std::make_shared<LoTable>(model, select_);
}

void LoShape::Select()
{
    if (select_)
        select_(uno::Reference<uno::XInterface>(shape_, uno::UNO_QUERY));
}

} // namespace office::libreoffice
