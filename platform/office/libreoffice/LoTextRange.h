#pragma once

#include "LoStory.h"
#include "office/TextRange.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <memory>
#include <optional>

namespace office::libreoffice {

// A range held by a text cursor of the office, which follows edits made
// elsewhere in its text as the office moves it. In a flat text (a cell's, a
// shape's) the office's cursors keep their offsets, and the range follows
// the edits made through the story's other ranges as the story recorded
// them. It keeps its place in the story's positions as long as the story saw
// no other edit, so that moving it or writing through it reads nothing back
// from the office.
class LoTextRange : public TextRange {
public:
    LoTextRange(std::shared_ptr<LoStory> story, int start, int end);
    // Over a range the office gives (a selection, a found text).
    LoTextRange(std::shared_ptr<LoStory> story, const css::uno::Reference<css::text::XTextRange>& over);

    Story& story() override { return *story_; }
    int Start() const override;
    int End() const override;
    void SetRange(int start, int end) override;
    void Move(int count) override;
    void MoveEnd(int count) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    CharFormat Format() const override;
    QString FontName() const override;
    void SetFormat(const CharFormat& format) override;
    void SetFontName(const QString& name) override;
    void SetBaselineCentred() override;
    void Select() override;

    const css::uno::Reference<css::text::XTextCursor>& cursor() const { return cursor_; }
    const std::shared_ptr<LoStory>& loStory() const { return story_; }
    // Puts a content that stands as one character (a picture) in place of
    // the range's text; the range then covers it.
    void replaceBy(const css::uno::Reference<css::text::XTextContent>& content);

protected:
    // Brings the cursor of a range of a flat text to where the range went.
    void follow() const;
    // Puts the text in place of the cursor's, which then covers it; the
    // new text takes the format of the first character it replaces.
    virtual void write(const css::uno::Reference<css::text::XTextCursor>& cursor, int length, const QString& text);
    // Sets the Western, Asian and complex font names in one call.
    static void setFontNames(const css::uno::Reference<css::beans::XMultiPropertySet>& properties,
                             const QString& name);
    // The cursor's properties, asked for once a cursor: over a bridge each
    // query is a call.
    const css::uno::Reference<css::beans::XMultiPropertySet>& properties() const;

private:
    // Where the range is: its part of the story and its offsets there.
    struct Span {
        std::size_t part = 0;
        int start = 0;
        int end = 0;
    };
    // Found again from the cursor when the story changed since it was known.
    const Span& span() const;
    // In a flat text, whose cursors keep their offsets through edits, moved
    // by the edits made since through the story's other ranges.
    const Span& followed() const;
    // Whether the only edit since the span was known inserted text at its
    // end (read without a call into the office).
    bool insertedAtItsEnd() const;
    // Whether the office moved the end past that insertion, the start found
    // where it was.
    bool grewAtItsEnd(const StoryPositions::Place& start) const;
    void place(int start, int end);
    void placed(const Span& span) const;

    const css::uno::Reference<css::beans::XPropertyState>& states() const;
    void setCursor(css::uno::Reference<css::text::XTextCursor> cursor) const;
    // The values of format properties: the first character's (the one
    // before a collapsed range).
    css::uno::Sequence<css::uno::Any> formatValues(const css::uno::Sequence<rtl::OUString>& names) const;
    // The same read from the range's cursor, when every character of the
    // range has the same.
    std::optional<css::uno::Sequence<css::uno::Any>> commonFormat(const css::uno::Sequence<rtl::OUString>& names) const;
    // The name of the font property that a run is known by.
    rtl::OUString fontNameProperty() const;

    std::shared_ptr<LoStory> story_;
    mutable css::uno::Reference<css::text::XTextCursor> cursor_;
    mutable css::uno::Reference<css::beans::XMultiPropertySet> properties_;
    mutable css::uno::Reference<css::beans::XPropertyState> states_;
    mutable Span span_;
    mutable std::optional<unsigned> known_; // the story's revision span_ holds for
};

} // namespace office::libreoffice
