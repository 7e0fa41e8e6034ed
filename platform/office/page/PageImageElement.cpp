/*
 * Keeps the page, the parse generation and the image's index from the time it was made, and hands
 * all three to the page when the image is replaced by text.
 */
#include "PageImageElement.h"

#include "HtmlPage.h"

namespace office::page {

PageImageElement::PageImageElement(std::shared_ptr<HtmlPage> page, int generation, size_t index, QString alt)
    : page(std::move(page))
    , generation(generation)
    , index(index)
    , alt(std::move(alt))
{
}

void PageImageElement::ReplaceByText(const QString &text)
{
    page->replaceImage(generation, index, text);
}

} // namespace office::page
