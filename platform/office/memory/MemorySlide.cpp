/*
 * Passes document state to every shape of a slide, and makes a deep copy of the slide.
 */
#include "MemorySlide.h"

namespace office::memory {

void MemorySlide::attach(const std::shared_ptr<MemoryDocumentState>& state)
{
    for (const auto& shape : shapes_)
        shape->attach(state);
}

std::shared_ptr<MemorySlide> MemorySlide::clone() const
{
    MemoryShapes shapes;
    for (const auto& shape : shapes_)
        shapes.push_back(shape->clone());
    // The copy keeps the default no-op selection callback until a presentation adds it.
    return std::make_shared<MemorySlide>(std::move(shapes));
}

} // namespace office::memory
