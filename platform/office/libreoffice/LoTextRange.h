#pragma once

#include "LoStory.h"
#include "office/TextRange.h"

#include <com/sun/star/text/XTextCursor.hpp>

#include <memory>

namespace office::libreoffice {

// A range held by a text cursor of the office, which follows edits made
// elsewhere in its text as the office moves it.
// Moves a cursor right by any count of characters.
void moveRight(const css::uno::Reference<css::text::XTextCursor>& cursor, int count, bool expand);

class LoTextRange : public TextRange {
public:
    LoTextRange(std::shared_ptr<LoStory> story, int start, int end);
    // Over a range the office gives (a selection, a found text).
    LoTextRange(std::shared_ptr<LoStory> story, const css::uno::Reference<css::text::XTextRange>& over);

    Story& story() override { return *story_; }
    int Start() const override;
    int End() const override;
    void SetRange(int start, int end) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    CharFormat Format() const override;
    void SetFormat(const CharFormat& format) override;
    void SetFontName(const QString& name) override;
    void SetBaselineCentred() override;
    void Select() override;

    const css::uno::Reference<css::text::XTextCursor>& cursor() const { return cursor_; }

private:
    std::shared_ptr<LoStory> story_;
    css::uno::Reference<css::text::XTextCursor> cursor_;
};

} // namespace office::libreoffice
