/*
 * Implements a window selection that is either a text range in some story, shapes, or nothing. The
 * type and the range change together in every setter.
 */
#include "MemorySelection.h"

#include "office/TextRange.h"

namespace office::memory {

std::shared_ptr<TextRange> MemorySelection::Range()
{
    // Selected shapes, or no selection, give null rather than a stale range.
    return type_ == SelectionType::Text ? range_ : nullptr;
}

void MemorySelection::CollapseToEnd()
{
    // Passes true to the range's Collapse. Without a text range it does nothing.
    if (range_)
        range_->Collapse(true);
}

void MemorySelection::select(const std::shared_ptr<MemoryStory>& story, int start, int end)
{
    type_ = SelectionType::Text;
    // The story clamps both ends. For example, on a 5-character story, select(story, 3, 99) gives
    // [3, 5).
    range_ = story->Range(start, end);
}

void MemorySelection::selectShapes()
{
    type_ = SelectionType::Shapes;
    range_.reset();
}

void MemorySelection::clear()
{
    type_ = SelectionType::None;
    range_.reset();
}

} // namespace office::memory
