#pragma once

#include "LoStory.h"
#include "office/Shape.h"

#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/text/XText.hpp>

#include <optional>

namespace office::libreoffice {

// A drawing object of a text page or a slide: a group, a table, or a shape
// with text. Its kind is asked of the office at most once.
class LoShape : public Shape {
public:
    static constexpr int TextShapeType = 17;
    static constexpr int TableShapeType = 19;
    static constexpr int OtherShapeType = 1;

    // Whether a text page's shape may hold tables in its text (a Writer
    // text frame's, a text box's own frame's) or no shape does (a slide's).
    enum class Texts { MayHoldTables, Flat };

    LoShape(css::uno::Reference<css::drawing::XShape> shape, LoStory::Selector select,
            Texts texts = Texts::MayHoldTables);

    int Type() const override;
    std::vector<std::shared_ptr<Shape>> GroupItems() override;
    bool HasTextFrame() const override;
    std::shared_ptr<Story> TextFrame() override;
    bool HasTable() const override;
    std::shared_ptr<office::Table> Table() override;
    void Select() override;

    static std::vector<std::shared_ptr<Shape>> shapesOf(const css::uno::Reference<css::uno::XInterface>& collection,
                                                        const LoStory::Selector& select,
                                                        Texts texts = Texts::MayHoldTables);

private:
    bool isGroup() const;
    const rtl::OUString& shapeType() const;
    const css::uno::Reference<css::text::XText>& text() const;
    bool textHoldsTables() const;

    css::uno::Reference<css::drawing::XShape> shape_;
    LoStory::Selector select_;
    Texts texts_;
    mutable std::optional<rtl::OUString> shapeType_;
    mutable std::optional<css::uno::Reference<css::text::XText>> text_;
};

} // namespace office::libreoffice
