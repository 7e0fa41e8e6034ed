/*
 * Keeps a window's view type, split flag and current slide as plain fields, which the setters
 * store without checking. It also owns one selection object that documents reach through
 * memorySelection.
 */
#pragma once

#include "MemorySelection.h"
#include "office/Window.h"

#include <memory>

namespace office::memory {

class MemoryWindow : public Window {
public:
    explicit MemoryWindow(int viewType) : viewType_(viewType) {}

    Selection& selection() override { return *selection_; }
    int ViewType() const override { return viewType_; }
    void SetViewType(int viewType) override { viewType_ = viewType; }
    bool SplitSpecial() const override { return splitSpecial_; }
    void SetSplitSpecial(bool split) override { splitSpecial_ = split; }
    int SlideIndex() const override { return slideIndex_; }
    void GotoSlide(int index) override { slideIndex_ = index; }

    const std::shared_ptr<MemorySelection>& memorySelection() const { return selection_; }

private:
    // Created with the window and never reassigned by any member here, so every caller of
    // memorySelection gets the same object.
    std::shared_ptr<MemorySelection> selection_ = std::make_shared<MemorySelection>();
    int viewType_;
    bool splitSpecial_ = false;
    int slideIndex_ = 0;
};

} // namespace office::memory
