#pragma once

#include "office/Story.h"

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/uno/XInterface.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace office::libreoffice {

// A story over an XText of the office: a document's body, a note, a comment,
// a header, a shape's or a cell's text. Paragraphs end in "\n" in its text.
// A table in it counts as its cells' texts, row by row, each ending in "\n":
// positions run through the cells in document order as the text does.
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
    // A new cursor over [start, end) (clamped): in the text of a table's cell
    // where the start is in one, and ending at the end of that cell's text.
    css::uno::Reference<css::text::XTextCursor> cursorOver(int start, int end) const;
    // The number of characters from the story's start to a position of it.
    int offsetOf(const css::uno::Reference<css::text::XTextRange>& position) const;
    void select(const css::uno::Reference<css::uno::XInterface>& range) const;
    FontName fontName() const { return fontName_; }

private:
    // A stretch of paragraphs of one text, between tables, or a cell's text.
    struct Part {
        css::uno::Reference<css::text::XText> text;
        css::uno::Reference<css::text::XTextRange> start, end;
        int offset = 0;
        int length = 0;
    };
    // Parts in document order; one part over the whole text when it holds no table.
    std::vector<Part> parts() const;
    static void collectParts(const css::uno::Reference<css::text::XText>& text, std::vector<Part>& parts, QString& string);

    css::uno::Reference<css::text::XText> text_;
    StoryType type_;
    Selector select_;
    FontName fontName_;
};

} // namespace office::libreoffice
