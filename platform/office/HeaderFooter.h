#pragma once

#include "Shape.h"
#include "Story.h"

#include <memory>
#include <vector>

namespace office {

// Which header or footer of a section.
enum class HeaderFooterIndex { Primary = 1, FirstPage = 2, EvenPages = 3 };

class HeaderFooter {
public:
    virtual ~HeaderFooter() = default;

    virtual std::shared_ptr<Story> Range() = 0;
    // Floating shapes anchored in the headers and footers of the document (the
    // host keeps them in one collection, reached through any header).
    virtual std::vector<std::shared_ptr<Shape>> Shapes() = 0;
};

} // namespace office
