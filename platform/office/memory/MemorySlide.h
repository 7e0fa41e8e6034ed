/*
 * Declares a slide holding its shapes and a selection callback that the owning presentation
 * installs.
 */
#pragma once

#include "MemoryHeaderFooter.h"
#include "office/Slide.h"

#include <functional>
#include <memory>

namespace office::memory {

class MemorySlide : public Slide {
public:
    explicit MemorySlide(MemoryShapes shapes) : shapes_(std::move(shapes)) {}

    std::vector<std::shared_ptr<Shape>> Shapes() override { return {shapes_.begin(), shapes_.end()}; }
    // Calls whatever callback was set last. Before any onSelect, it does nothing.
    void Select() override { select_(); }

    void onSelect(std::function<void()> select) { select_ = std::move(select); }
    void attach(const std::shared_ptr<MemoryDocumentState>& state);
    std::shared_ptr<MemorySlide> clone() const;

private:
    MemoryShapes shapes_;
    // A no-op by default, so Select() is valid on a slide that no presentation has added.
    std::function<void()> select_ = [] {};
};

} // namespace office::memory
