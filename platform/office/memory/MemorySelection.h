#pragma once

#include "MemoryStory.h"
#include "office/Selection.h"

#include <memory>

namespace office::memory {

// A window's selection: a span of some story of the document, or shapes.
class MemorySelection : public Selection {
public:
    SelectionType Type() const override { return type_; }
    std::shared_ptr<TextRange> Range() override;
    void CollapseToEnd() override;

    void select(const std::shared_ptr<MemoryStory>& story, int start, int end);
    void selectShapes();
    void clear();

private:
    SelectionType type_ = SelectionType::None;
    std::shared_ptr<TextRange> range_;
};

} // namespace office::memory
