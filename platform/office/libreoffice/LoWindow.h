#pragma once

#include "LoSelection.h"
#include "office/Window.h"

#include <com/sun/star/frame/XController.hpp>

namespace office::libreoffice {

// The view of a document. View types have no counterpart in the office: the
// window keeps the value it is given, which is what a program reads back.
class LoWindow : public Window {
public:
    LoWindow(css::uno::Reference<css::frame::XController> controller, int viewType);

    Selection& selection() override { return selection_; }
    // Lets go of what the window holds of the document's text.
    void forget() { selection_.forget(); }
    int ViewType() const override { return viewType_; }
    void SetViewType(int viewType) override { viewType_ = viewType; }
    bool SplitSpecial() const override { return false; }
    void SetSplitSpecial(bool) override {}
    int SlideIndex() const override;
    void GotoSlide(int index) override;

private:
    css::uno::Reference<css::frame::XController> controller_;
    LoSelection selection_;
    int viewType_;
};

} // namespace office::libreoffice
