/*
 * Declares the in-memory presentation: an ordered list of slides on top of the shared document
 * core.
 */
#pragma once

#include "MemoryDocumentCore.h"
#include "MemorySlide.h"
#include "office/Presentation.h"

#include <memory>
#include <vector>

namespace office::memory {

// A PowerPoint presentation in memory; PresentationBuilder fills it.
class MemoryPresentation : public MemoryDocument<Presentation> {
public:
    MemoryPresentation();

    // Returns a snapshot upcast to Slide, in the order the slides were added.
    std::vector<std::shared_ptr<Slide>> Slides() override { return {slides_.begin(), slides_.end()}; }

    // Slide numbers follow the order of these calls.
    void addSlide(std::shared_ptr<MemorySlide> slide);
    std::shared_ptr<Document> cloneContent() const override;
    void attachStories() override;

private:
    // The position in this list plus one is the number the slide's callback selects.
    std::vector<std::shared_ptr<MemorySlide>> slides_;
};

} // namespace office::memory
