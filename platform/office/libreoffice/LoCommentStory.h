#pragma once

#include "LoComments.h"
#include "office/Story.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace office::libreoffice {

// A Writer comment, read as its plain text. Writer keeps no edit made in an
// existing comment, so what is written here is kept as edits, which reach the
// document when it writes its comments (LoTextDocument::WriteComments) by
// making the comment anew. Its characters' formats are read from the comment
// when first asked for, and follow the edits as the comment written will; a
// range's font can be set; a picture cannot stand in a comment.
class LoCommentStory : public Story, public std::enable_shared_from_this<LoCommentStory> {
public:
    // The span of one range, moved by every edit of the story.
    struct Span {
        int start = 0;
        int end = 0;
    };

    // `field`: the comment, read for its formats until the story is written.
    LoCommentStory(int index, css::uno::Reference<css::beans::XPropertySet> field);

    StoryType Type() const override { return StoryType::Comments; }
    QString Text() const override { return text_; }
    int Length() const override { return int(text_.size()); }
    std::shared_ptr<TextRange> Range(int start, int end) override;

    std::shared_ptr<Span> watch(int start, int end);
    // Replaces [edited.start, edited.end); `edited` then covers the new text.
    void replace(Span& edited, const QString& text);
    void setFontName(const Span& span, const QString& name);
    // The format of the character at `position` (of the one before it, when
    // `before`).
    CharFormat formatAt(int position, bool before) const;

    // The comment's edits since it was read; none when nothing was written.
    const CommentRewrite& rewrite() const { return rewrite_; }
    // The document wrote its comments: the comment read is gone.
    void written() { field_.clear(); }

private:
    int clamp(int position) const;
    void edit(const CommentEdit& edit);

    css::uno::Reference<css::beans::XPropertySet> field_;
    QString text_;
    mutable std::optional<std::vector<CharFormat>> formats_; // read at the first format asked for
    CommentRewrite rewrite_;
    std::vector<std::weak_ptr<Span>> spans_;
};

} // namespace office::libreoffice
