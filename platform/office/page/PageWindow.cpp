#include "PageWindow.h"

#include "HtmlPage.h"

namespace office::page {

std::shared_ptr<TextRange> PageSelection::Range()
{
    if (!range)
        range = page.Body()->Range(0, 0);
    return range;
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
