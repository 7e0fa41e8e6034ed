/*
 * Builds and copies in-memory presentations. Each added slide gets a selection callback that moves
 * the window to that slide's 1-based number. Shared document state reaches every slide's shapes
 * through attachStories.
 */
#include "MemoryPresentation.h"

namespace office::memory {

MemoryPresentation::MemoryPresentation() : DocumentMembers(PowerPointNormalView, PowerPointBinaryFormat)
{
    // A new presentation shows slide 1, even before any slide is added.
    window().GotoSlide(1);
}

void MemoryPresentation::addSlide(std::shared_ptr<MemorySlide> slide)
{
    // 1-based and fixed when the slide is added. For example, the third slide added always selects
    // slide 3.
    const int index = int(slides_.size()) + 1;
    // The callback captures this presentation, so selecting the slide drives the window of the
    // presentation that added it.
    slide->onSelect([this, index] { window().GotoSlide(index); });
    slides_.push_back(std::move(slide));
}

std::shared_ptr<Document> MemoryPresentation::cloneContent() const
{
    // A fresh presentation, so the cloned slides bind their callbacks to the copy's window. The
    // copy is not attached to any state until attachStories is called on it.
    auto copy = std::make_shared<MemoryPresentation>();
    copyFileTo(*copy);
    for (const auto& slide : slides_)
        copy->addSlide(slide->clone());
    return copy;
}

void MemoryPresentation::attachStories()
{
    // Every slide passes the same state on to its shapes, so an edit anywhere marks the whole
    // presentation unsaved.
    for (const auto& slide : slides_)
        slide->attach(state());
}

} // namespace office::memory
