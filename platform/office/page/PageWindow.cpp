/*
 * Gives out ranges that all share the selection's one span, which is made on first use as a caret
 * at 0.
 */
#include "PageWindow.h"

#include "HtmlPage.h"
#include "PageTextRange.h"

namespace office::page {

std::shared_ptr<TextRange> PageSelection::Range()
{
    if (!span)
        span = page.watch(0, 0);
    return std::make_shared<PageTextRange>(page.shared_from_this(), span);
}

void PageSelection::CollapseToEnd()
{
    Range()->Collapse(true);
}

void PageSelection::select(int start, int end)
{
    Range()->SetRange(start, end);
}

} // namespace office::page
