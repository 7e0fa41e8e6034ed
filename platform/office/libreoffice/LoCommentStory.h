#pragma once

#include "office/Story.h"

#include <com/sun/star/beans/XPropertySet.hpp>

#include <QString>

#include <memory>
#include <vector>

namespace office::libreoffice {

// A Writer comment, read and written as its plain text through the comment
// field. Writer hands a client of an existing comment only a detached copy of
// its formatted text: what is read there is empty and what is written there is
// lost, and over a bridge the copy's release runs unguarded in the office
// while the office works, which can bring the office down. So the comment is
// one run here: its characters take the comment's own font, a range's format
// is the default one, and a picture cannot stand in it.
class LoCommentStory : public Story, public std::enable_shared_from_this<LoCommentStory> {
public:
    // The span of one range, moved by every edit of the story.
    struct Span {
        int start = 0;
        int end = 0;
    };

    explicit LoCommentStory(css::uno::Reference<css::beans::XPropertySet> field);

    StoryType Type() const override { return StoryType::Comments; }
    QString Text() const override { return text_; }
    int Length() const override { return int(text_.size()); }
    std::shared_ptr<TextRange> Range(int start, int end) override;

    std::shared_ptr<Span> watch(int start, int end);
    // Replaces [edited.start, edited.end) in the comment; `edited` then covers the new text.
    void replace(Span& edited, const QString& text);

private:
    int clamp(int position) const;

    css::uno::Reference<css::beans::XPropertySet> field_;
    QString text_;
    std::vector<std::weak_ptr<Span>> spans_;
};

} // namespace office::libreoffice
