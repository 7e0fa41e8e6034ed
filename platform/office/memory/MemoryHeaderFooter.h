/*
 * Pairs one header or footer story with the document's shared collection of header shapes, so that
 * every header and footer of every section sees the same shapes.
 */
#pragma once

#include "MemoryShape.h"
#include "MemoryStory.h"
#include "office/HeaderFooter.h"

#include <memory>
#include <vector>

namespace office::memory {

using MemoryShapes = std::vector<std::shared_ptr<MemoryShape>>;

class MemoryHeaderFooter : public HeaderFooter {
public:
    MemoryHeaderFooter(std::shared_ptr<MemoryStory> story, std::shared_ptr<MemoryShapes> shapes)
        : story_(std::move(story)), shapes_(std::move(shapes))
    {
    }

    std::shared_ptr<Story> Range() override { return story_; }
    // Returns a snapshot upcast to Shape. Shapes added to the shared collection later appear in
    // the next call, because the collection itself is held by pointer.
    std::vector<std::shared_ptr<Shape>> Shapes() override { return {shapes_->begin(), shapes_->end()}; }

private:
    std::shared_ptr<MemoryStory> story_;
    // Shared with the section and the document, not owned by this wrapper alone.
    std::shared_ptr<MemoryShapes> shapes_;
};

} // namespace office::memory
