/*
 * Keeps a comment's text as edited here and records each replace and font change as an edit in
 * rewrite_, for the document to replay when it writes its comments. Ranges hold spans registered
 * through watch, and each replace moves those spans. Formats are read from the comment lazily,
 * then kept in step with each edit.
 */
#include "LoCommentStory.h"

#include "LoCommentRange.h"
#include "office/RangeFollow.h"

#include <algorithm>

namespace office::libreoffice {

LoCommentStory::LoCommentStory(int index, css::uno::Reference<css::beans::XPropertySet> field)
    : field_(std::move(field)), text_(commentText(field_))
{
    // before is the text as read; the writer rewrites the comment only if it still holds this
    // text.
    rewrite_.index = index;
    rewrite_.before = text_;
}

std::shared_ptr<TextRange> LoCommentStory::Range(int start, int end)
{
    start = clamp(start);
    return std::make_shared<LoCommentRange>(shared_from_this(), watch(start, std::max(start, clamp(end))));
}

std::shared_ptr<LoCommentStory::Span> LoCommentStory::watch(int start, int end)
{
    // Spans of ranges no longer held are dropped here, so the list does not grow with every range
    // made.
    std::erase_if(spans_, [](const std::weak_ptr<Span>& span) { return span.expired(); });
    auto span = std::make_shared<Span>(Span{start, end});
    spans_.push_back(span);
    return span;
}

void LoCommentStory::replace(Span& edited, const QString& text)
{
    const int start = clamp(edited.start);
    const int end = std::max(start, clamp(edited.end));
    text_.replace(start, end - start, text);
    edit({start, end - start, true, text, {}});
    const int length = int(text.size());
    followEdit(spans_, edited, start, end, length);
    edited.start = start;
    edited.end = start + length;
}

void LoCommentStory::setFontName(const Span& span, const QString& name)
{
    const int start = clamp(span.start);
    const int end = std::max(start, clamp(span.end));
    if (end > start)
        edit({start, end - start, false, {}, name});
}

CharFormat LoCommentStory::formatAt(int position, bool before) const
{
    if (!formats_) {
        // Once the comment is written (field_ cleared), formats start empty and come only from the
        // edits.
        formats_ = field_.is() ? commentFormats(field_) : std::vector<CharFormat>();
        for (const CommentEdit& edit : rewrite_.edits)
            applyEdit(*formats_, edit);
        // Characters that the formats do not cover take the last format, or the default when there
        // is none.
        formats_->resize(text_.size(), formats_->empty() ? CharFormat{} : formats_->back());
    }
    const int at = before ? position - 1 : position;
    return at >= 0 && at < int(formats_->size()) ? (*formats_)[at] : CharFormat{};
}

void LoCommentStory::edit(const CommentEdit& edit)
{
    rewrite_.edits.push_back(edit);
    if (formats_)
        applyEdit(*formats_, edit);
}

int LoCommentStory::clamp(int position) const
{
    return std::clamp(position, 0, Length());
}

} // namespace office::libreoffice
