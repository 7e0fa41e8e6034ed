/*
 * Fills a presentation step by step, adding one slide per slide call in call order. On build it
 * marks the presentation saved unless changed was called.
 */
#include "PresentationBuilder.h"

namespace office::memory {

PresentationBuilder::PresentationBuilder() : presentation_(std::make_shared<MemoryPresentation>()) {}

PresentationBuilder& PresentationBuilder::fullName(const QString& fullName)
{
    presentation_->setFullName(fullName);
    return *this;
}

PresentationBuilder& PresentationBuilder::slide(MemoryShapes shapes)
{
    presentation_->addSlide(std::make_shared<MemorySlide>(std::move(shapes)));
    return *this;
}

PresentationBuilder& PresentationBuilder::changed()
{
    changed_ = true;
    return *this;
}

std::shared_ptr<MemoryPresentation> PresentationBuilder::build()
{
    // The saved flag is set last, after every slide is added, from the changed flag.
    presentation_->setSaved(!changed_);
    return presentation_;
}

} // namespace office::memory
