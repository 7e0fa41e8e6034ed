#pragma once

#include <QString>

namespace office {

// An image element of a page.
class PageImage {
public:
    virtual ~PageImage() = default;

    virtual QString Alt() const = 0;
    // Puts the text where the image stands and removes the image.
    virtual void ReplaceByText(const QString& text) = 0;
};

} // namespace office
