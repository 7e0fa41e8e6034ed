#pragma once

#include "PageSpan.h"
#include "office/Selection.h"
#include "office/Window.h"

#include <memory>

namespace office::page {

class HtmlPage;

// The page's selection: a span of its body (the caret at its start when the
// page is opened). Each range it gives shares the span, so that moving the
// range moves the selection; the selection holds the span alone, not a range,
// which would hold the page that holds the selection.
class PageSelection : public Selection {
public:
    explicit PageSelection(HtmlPage &page) : page(page) {}

    SelectionType Type() const override { return SelectionType::Text; }
    std::shared_ptr<TextRange> Range() override;
    void CollapseToEnd() override;
    void select(int start, int end);

private:
    HtmlPage &page;
    std::shared_ptr<PageSpan> span;
};

// The page's one window and view.
class PageWindow : public Window {
public:
    explicit PageWindow(HtmlPage &page) : selection_(page) {}

    Selection &selection() override { return selection_; }
    PageSelection &pageSelection() { return selection_; }
    int ViewType() const override { return 0; }
    void SetViewType(int) override {}
    bool SplitSpecial() const override { return false; }
    void SetSplitSpecial(bool) override {}
    int SlideIndex() const override { return 0; }
    void GotoSlide(int) override {}

private:
    PageSelection selection_;
};

} // namespace office::page
