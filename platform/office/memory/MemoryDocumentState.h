#pragma once

#include <memory>

namespace office::memory {

class MemorySelection;

// What the parts of one in-memory document share: whether it has unsaved
// changes, and the selection of its window (which ranges select into).
struct MemoryDocumentState {
    bool saved = true;
    std::weak_ptr<MemorySelection> selection;
};

} // namespace office::memory
