#pragma once

#include "LoComments.h"
#include "office/Story.h"

#include <QString>

#include <memory>
#include <vector>

namespace office::libreoffice {

// A Writer comment, read as its plain text. Writer keeps no edit made in an
// existing comment, so what is written here is kept as edits, which reach the
// document when it writes its comments (LoTextDocument::WriteComments) by
// making the comment anew. Formats read as the default; a range's font can be
// set; a picture cannot stand in a comment.
class LoCommentStory : public Story, public std::enable_shared_from_this<LoCommentStory> {
public:
    // The span of one range, moved by every edit of the story.
    struct Span {
        int start = 0;
        int end = 0;
    };

    LoCommentStory(int index, QString text);

    StoryType Type() const override { return StoryType::Comments; }
    QString Text() const override { return text_; }
    int Length() const override { return int(text_.size()); }
    std::shared_ptr<TextRange> Range(int start, int end) override;

    std::shared_ptr<Span> watch(int start, int end);
    // Replaces [edited.start, edited.end); `edited` then covers the new text.
    void replace(Span& edited, const QString& text);
    void setFontName(const Span& span, const QString& name);

    // The comment's edits since it was read; none when nothing was written.
    const CommentRewrite& rewrite() const { return rewrite_; }

private:
    int clamp(int position) const;

    QString text_;
    CommentRewrite rewrite_;
    std::vector<std::weak_ptr<Span>> spans_;
};

} // namespace office::libreoffice
