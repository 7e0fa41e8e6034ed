/*
 * Declares the chained presentation builder. Every step returns the builder, and each call to
 * build returns the same shared presentation.
 */
#pragma once

#include "MemoryPresentation.h"
#include "MemoryShape.h"

#include <QString>
#include <memory>

namespace office::memory {

// Builds PowerPoint presentations for tests, slide by slide.
class PresentationBuilder {
public:
    PresentationBuilder();

    PresentationBuilder& fullName(const QString& fullName);
    PresentationBuilder& slide(MemoryShapes shapes);
    PresentationBuilder& changed();
    std::shared_ptr<MemoryPresentation> build();

private:
    std::shared_ptr<MemoryPresentation> presentation_;
    // Set by changed; build turns it into the presentation's saved flag.
    bool changed_ = false;
};

} // namespace office::memory
