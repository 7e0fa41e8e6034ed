#pragma once

#include "LoStory.h"
#include "office/Shape.h"

#include <com/sun/star/drawing/XShape.hpp>

namespace office::libreoffice {

// A drawing object of a text page or a slide: a group, a table, or a shape
// with text.
class LoShape : public Shape {
public:
    static constexpr int TextShapeType = 17;
    static constexpr int TableShapeType = 19;
    static constexpr int OtherShapeType = 1;

    LoShape(css::uno::Reference<css::drawing::XShape> shape, LoStory::Selector select);

    int Type() const override;
    std::vector<std::shared_ptr<Shape>> GroupItems() override;
    bool HasTextFrame() const override;
    std::shared_ptr<Story> TextFrame() override;
    bool HasTable() const override;
    std::shared_ptr<office::Table> Table() override;
    void Select() override;

    static std::vector<std::shared_ptr<Shape>> shapesOf(const css::uno::Reference<css::uno::XInterface>& collection,
                                                        const LoStory::Selector& select);

private:
    bool isGroup() const;

    css::uno::Reference<css::drawing::XShape> shape_;
    LoStory::Selector select_;
};

} // namespace office::libreoffice
