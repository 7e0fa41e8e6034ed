#pragma once

#include "HeaderFooter.h"

#include <memory>

namespace office {

// A section of a text document (a page style's run of pages in Writer).
class Section {
public:
    virtual ~Section() = default;

    virtual std::shared_ptr<HeaderFooter> Header(HeaderFooterIndex index) = 0;
    virtual std::shared_ptr<HeaderFooter> Footer(HeaderFooterIndex index) = 0;
    virtual bool DifferentFirstPageHeaderFooter() const = 0;
    virtual bool OddAndEvenPagesHeaderFooter() const = 0;
};

} // namespace office
