/*
 * Passes a page body's text and length on to its HtmlPage, and makes ranges that share ownership
 * of the page.
 */
#include "PageBody.h"

#include "HtmlPage.h"
#include "PageTextRange.h"

namespace office::page {

QString PageBody::Text() const
{
    return page.text();
}

int PageBody::Length() const
{
    return page.length();
}

std::shared_ptr<TextRange> PageBody::Range(int start, int end)
{
    return std::make_shared<PageTextRange>(page.shared_from_this(), start, end);
}

} // namespace office::page
