/*
 * A range of a page's body held as a span that the page watches. Reads and writes go through the
 * page at the span's current ends. Setting a format, font or paragraph format throws OfficeError.
 */
#include "PageTextRange.h"

#include "PageMarkup.h"
#include "office/OfficeError.h"

#include <algorithm>

namespace office::page {

PageTextRange::PageTextRange(std::shared_ptr<HtmlPage> page, int start, int end)
    : page(std::move(page))
{
    const int length = this->page->length();
    // The start is clamped into the page first, then the end is clamped between the start and the
    // length, so (5, 2) collapses to 5..5.
    start = std::clamp(start, 0, length);
    span = this->page->watch(start, std::clamp(end, start, length));
}

PageTextRange::PageTextRange(std::shared_ptr<HtmlPage> page, std::shared_ptr<HtmlPage::Span> span)
    : page(std::move(page))
    , span(std::move(span))
{
}

void PageTextRange::SetRange(int start, int end)
{
    const int length = page->length();
    span->start = std::clamp(start, 0, length);
    span->end = std::clamp(end, span->start, length);
}

void PageTextRange::SetText(const QString &text)
{
    // Passes the page both the plain text and its escaped markup, together with the shared span
    // itself.
    page->replace(span->start, span->end, text, escapedText(text), *span);
}

CharFormat PageTextRange::Format() const
{
    // An empty range reads the format of the character just before its position.
    return page->formatAt(span->start < span->end ? span->start : span->start - 1);
}

void PageTextRange::SetFormat(const CharFormat &)
{
    throw OfficeError(QStringLiteral("a page range sets no format"));
}

void PageTextRange::SetFontName(const QString &)
{
    throw OfficeError(QStringLiteral("a page range sets no font"));
}

void PageTextRange::SetBaselineCentred()
{
    throw OfficeError(QStringLiteral("a page range sets no paragraph format"));
}

} // namespace office::page
