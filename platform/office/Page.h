#pragma once

#include "Document.h"
#include "PageImage.h"
#include "Story.h"
#include "TextRange.h"

#include <QString>
#include <memory>
#include <vector>

namespace office {

// An image put into a page in place of text.
struct ImageElement {
    QString source; // the picture file's path
    int width = 0;  // pixels
    int height = 0;
    QString alt;
    int dotsPerInch = 96; // the picture's resolution: its size on the page is its pixels at it
};

// A FrontPage page (an HTML file of the page host). The body's text is a
// story; character formats come from the markup around each character.
class Page : public Document {
public:
    virtual std::shared_ptr<Story> Body() = 0;
    // The image elements in document order.
    virtual std::vector<std::shared_ptr<PageImage>> Images() = 0;
    // Replaces the range's text by an image element, keeping the markup that
    // encloses the text around it.
    virtual void ReplaceByImage(TextRange& at, const ImageElement& image) = 0;
};

} // namespace office
