#pragma once

#include "HtmlPage.h"
#include "office/TextRange.h"

#include <memory>

namespace office::page {

// A range of a page's body. Setting its text writes the text escaped in
// place of the characters it covers; the elements around them stay.
class PageTextRange : public TextRange {
public:
    PageTextRange(std::shared_ptr<HtmlPage> page, int start, int end);
    // A range over a span that the page already watches.
    PageTextRange(std::shared_ptr<HtmlPage> page, std::shared_ptr<HtmlPage::Span> span);

    Story &story() override { return *page->Body(); }
    int Start() const override { return span->start; }
    int End() const override { return span->end; }
    void SetRange(int start, int end) override;
    QString Text() const override { return page->textOf(span->start, span->end); }
    void SetText(const QString &text) override;
    CharFormat Format() const override;
    // A page range reads its format from the markup; it sets none.
    void SetFormat(const CharFormat &format) override;
    void SetFontName(const QString &name) override;
    void SetBaselineCentred() override;
    void Select() override { page->select(span->start, span->end); }

    HtmlPage::Span &edited() { return *span; }

private:
    std::shared_ptr<HtmlPage> page;
    std::shared_ptr<HtmlPage::Span> span;
};

} // namespace office::page
