#pragma once

#include "office/Story.h"

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/uno/XInterface.hpp>

#include <functional>
#include <memory>

namespace office::libreoffice {

// A story over an XText of the office: a document's body, a note, a comment,
// a header, a shape's or a cell's text. Paragraphs end in "\n" in its text.
// `select` makes a range the view's selection (null where the host has no
// such view).
class LoStory : public Story, public std::enable_shared_from_this<LoStory> {
public:
    using Selector = std::function<void(const css::uno::Reference<css::uno::XInterface>&)>;

    // Which font name a run is known by: the Asian one, or the Western one in
    // Calc cells (Excel files keep one name a run, which Calc reads as Western).
    enum class FontName { Asian, Western };

    LoStory(css::uno::Reference<css::text::XText> text, StoryType type, Selector select = {},
            FontName fontName = FontName::Asian);
    // Selects through the view of a controller.
    static Selector selectorFor(const css::uno::Reference<css::frame::XController>& controller);

    StoryType Type() const override { return type_; }
    QString Text() const override;
    int Length() const override { return int(Text().size()); }
    std::shared_ptr<TextRange> Range(int start, int end) override;

    const css::uno::Reference<css::text::XText>& text() const { return text_; }
    void select(const css::uno::Reference<css::uno::XInterface>& range) const;
    FontName fontName() const { return fontName_; }

private:
    css::uno::Reference<css::text::XText> text_;
    StoryType type_;
    Selector select_;
    FontName fontName_;
};

} // namespace office::libreoffice
