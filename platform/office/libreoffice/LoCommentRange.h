#pragma once

#include "LoCommentStory.h"
#include "office/TextRange.h"

#include <memory>

namespace office::libreoffice {

// A range of a comment (LoCommentStory): its text and format can be read,
// its text replaced and its font set; setting another format or the baseline
// changes nothing, and a comment is not selected.
class LoCommentRange : public TextRange {
public:
    LoCommentRange(std::shared_ptr<LoCommentStory> story, std::shared_ptr<LoCommentStory::Span> span);

    Story& story() override { return *story_; }
    int Start() const override { return span_->start; }
    int End() const override { return span_->end; }
    void SetRange(int start, int end) override;
    QString Text() const override;
    void SetText(const QString& text) override { story_->replace(*span_, text); }
    CharFormat Format() const override { return story_->formatAt(span_->start, span_->end == span_->start); }
    void SetFormat(const CharFormat&) override {}
    void SetFontName(const QString& name) override { story_->setFontName(*span_, name); }
    void SetBaselineCentred() override {}
    void Select() override {}

private:
    std::shared_ptr<LoCommentStory> story_;
    std::shared_ptr<LoCommentStory::Span> span_;
};

} // namespace office::libreoffice
