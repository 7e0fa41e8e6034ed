/*
 * Declares the in-memory text range. Its start and end live in a shared span obtained from its
 * story. memoryStory and span expose the concrete story and that span to in-memory code, such as
 * picture insertion in the document.
 */
#pragma once

#include "MemoryStory.h"
#include "office/TextRange.h"

#include <memory>

namespace office::memory {

class MemoryTextRange : public TextRange {
public:
    MemoryTextRange(std::shared_ptr<MemoryStory> story, int start, int end);

    Story& story() override { return *story_; }
    int Start() const override { return span_->start; }
    int End() const override { return span_->end; }
    void SetRange(int start, int end) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    CharFormat Format() const override;
    void SetFormat(const CharFormat& format) override;
    void SetFontName(const QString& name) override;
    void SetBaselineCentred() override;
    void Select() override;

    const std::shared_ptr<MemoryStory>& memoryStory() const { return story_; }
    MemoryStory::Span& span() { return *span_; }

private:
    std::shared_ptr<MemoryStory> story_;
    // Start and End read this span on every call rather than keeping their own copies.
    std::shared_ptr<MemoryStory::Span> span_;
};

} // namespace office::memory
