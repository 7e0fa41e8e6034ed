#pragma once

#include "StoryPositions.h"
#include "office/Story.h"

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/uno/XInterface.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace office::libreoffice {

// A story over an XText of the office: a document's body, a note, a comment,
// a header, a shape's or a cell's text, with positions as StoryPositions
// counts them. The positions are read at the first need and by each Text(),
// and kept up to date through the edits made through the story's ranges; they
// are read again after an edit through another story of the same Writer
// document, and a change made otherwise is seen at the next Text(). The first
// Text() of a flat text whose positions were just read for its length (a
// walk asks a shape whether it has text, then converts it) takes that reading.
// `select` makes a range the view's selection (null where the host has no
// such view).
class LoStory : public Story, public std::enable_shared_from_this<LoStory> {
public:
    using Selector = std::function<void(const css::uno::Reference<css::uno::XInterface>&)>;

    // Which font name a run is known by: the Asian one, or the Western one in
    // Calc cells (Excel files keep one name a run, which Calc reads as Western).
    enum class FontName { Asian, Western };

    // `writer`: the Writer document the text is in; null for Calc and Impress.
    LoStory(css::uno::Reference<css::text::XText> text, StoryType type, Selector select = {},
            FontName fontName = FontName::Asian, css::uno::Reference<css::frame::XModel> writer = {});
    // Selects through the view of a controller.
    static Selector selectorFor(const css::uno::Reference<css::frame::XController>& controller);

    StoryType Type() const override { return type_; }
    QString Text() const override;
    int Length() const override { return positions().length(); }
    std::shared_ptr<TextRange> Range(int start, int end) override;

    const css::uno::Reference<css::text::XText>& text() const { return text_; }
    const StoryPositions& positions() const;
    // Counts the readings of the positions and the edits made through the
    // story's ranges: what a range knows of its place holds while it stays.
    unsigned revision() const { return revision_; }
    // Counts the edits made through the story's ranges, of text and of format:
    // what a range read of the office's formats holds while it stays.
    unsigned edits() const { return edits_; }
    // After a range set a format.
    void formatted() { ++edits_; }
    // After [start, end) of a part became `string`, or one picture.
    void replaced(std::size_t part, int start, int end, const QString& string);
    // The last edit made through the story's ranges, with the revision it made.
    struct Edit {
        std::size_t part;
        int start;
        int end;
        unsigned revision;
    };
    const std::optional<Edit>& lastEdit() const { return lastEdit_; }
    // The edits made through the ranges of a flat text after a revision, in
    // order: [start, end) became `length` characters.
    struct Change {
        int start;
        int end;
        int length;
        unsigned revision;
    };
    std::span<const Change> changesSince(unsigned revision) const;
    bool flat() const { return flat_; }
    void replacedByPicture(std::size_t part, int start, int end, const css::uno::Reference<css::text::XTextContent>& picture);

    void select(const css::uno::Reference<css::uno::XInterface>& range) const;
    FontName fontName() const { return fontName_; }
    bool inWriter() const { return writer_.is(); }

protected:
    // The text holds no table (a Calc cell's, an Impress shape's): its
    // positions are read in one call.
    bool flat_ = false;

private:
    css::uno::Reference<css::text::XText> text_;
    StoryType type_;
    Selector select_;
    FontName fontName_;
    css::uno::Reference<css::frame::XModel> writer_;
    void edited();

    mutable std::optional<StoryPositions> positions_;
    mutable unsigned revision_ = 0;
    unsigned edits_ = 0;
    // Whether the positions of a flat text were read for its length or a
    // range and not yet handed out by Text().
    mutable bool unseen_ = false;
    std::optional<Edit> lastEdit_;
    std::vector<Change> changes_; // of a flat text
    mutable unsigned seenEdits_ = 0; // of the document, when positions_ were last true
};

} // namespace office::libreoffice
