/*
 * Implements a text range over one in-memory story. Its bounds are held in a span that the story's
 * watch returns, not in the range itself. Each read and edit passes the span's current start and
 * end to the story.
 */
#include "MemoryTextRange.h"

#include "MemorySelection.h"

#include <algorithm>

namespace office::memory {

MemoryTextRange::MemoryTextRange(std::shared_ptr<MemoryStory> story, int start, int end)
    : story_(std::move(story)), span_(story_->watch(start, end))
{
}

void MemoryTextRange::SetRange(int start, int end)
{
    const int length = story_->Length();
    // Start is clamped to 0..length and end to start..length. For example, SetRange(5, 2) on a
    // 10-character story gives an empty range at 5.
    span_->start = std::clamp(start, 0, length);
    span_->end = std::clamp(end, span_->start, length);
}

QString MemoryTextRange::Text() const
{
    return story_->Text().mid(span_->start, span_->end - span_->start);
}

void MemoryTextRange::SetText(const QString& text)
{
    story_->replace(span_->start, span_->end, text, *span_);
}

CharFormat MemoryTextRange::Format() const
{
    // An empty range reports the format of the character just before its start.
    return story_->formatAt(span_->start < span_->end ? span_->start : span_->start - 1);
}

void MemoryTextRange::SetFormat(const CharFormat& format)
{
    story_->setFormat(span_->start, span_->end, format);
}

void MemoryTextRange::SetFontName(const QString& name)
{
    story_->setFontName(span_->start, span_->end, name);
}

void MemoryTextRange::SetBaselineCentred()
{
    story_->setBaselineCentred(span_->start, span_->end);
}

void MemoryTextRange::Select()
{
    // Selects only when the story is attached to a state whose selection still exists; otherwise
    // it does nothing.
    if (auto state = story_->state())
        if (auto selection = state->selection.lock())
            selection->select(story_, span_->start, span_->end);
}

} // namespace office::memory
