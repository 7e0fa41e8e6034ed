#pragma once

#include "office/PageImage.h"

#include <memory>

namespace office::page {

class HtmlPage;

// An image element of a page as last parsed. Once the page has been parsed
// again (after edits) it is stale, and using it is an OfficeError.
class PageImageElement : public PageImage {
public:
    PageImageElement(std::shared_ptr<HtmlPage> page, int generation, size_t index, QString alt);

    QString Alt() const override { return alt; }
    void ReplaceByText(const QString &text) override;

private:
    std::shared_ptr<HtmlPage> page;
    int generation;
    size_t index;
    QString alt;
};

} // namespace office::page
