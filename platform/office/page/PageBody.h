#pragma once

#include "office/Story.h"

#include <memory>

namespace office::page {

class HtmlPage;

// The text of a page's body as a story.
class PageBody : public Story {
public:
    explicit PageBody(HtmlPage &page) : page(page) {}

    StoryType Type() const override { return StoryType::Other; }
    QString Text() const override;
    int Length() const override;
    std::shared_ptr<TextRange> Range(int start, int end) override;

private:
    HtmlPage &page;
};

} // namespace office::page
