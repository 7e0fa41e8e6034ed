/*
 * Reads and moves a comment range through the span it shares with its story, and edits of the
 * story keep that span up to date.
 */
#include "LoCommentRange.h"

#include <algorithm>

namespace office::libreoffice {

LoCommentRange::LoCommentRange(std::shared_ptr<LoCommentStory> story, std::shared_ptr<LoCommentStory::Span> span)
    : story_(std::move(story)), span_(std::move(span))
{
}

void LoCommentRange::SetRange(int start, int end)
{
    const int length = story_->Length();
    // start stays within 0 to the length and end never before start: on 10 characters, (4, 2)
    // gives 4 to 4.
    span_->start = std::clamp(start, 0, length);
    span_->end = std::clamp(end, span_->start, length);
}

QString LoCommentRange::Text() const
{
    return story_->Text().mid(span_->start, span_->end - span_->start);
}

} // namespace office::libreoffice
