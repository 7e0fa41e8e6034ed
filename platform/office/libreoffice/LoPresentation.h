/*
 * Declares the Impress presentation, which keeps one selector, made at construction, for the
 * shapes of every slide it lists.
 */
#pragma once

#include "LoDocumentCore.h"
#include "LoStory.h"
#include "office/Presentation.h"

namespace office::libreoffice {

// An Impress document as a PowerPoint presentation.
class LoPresentation : public LoDocument<Presentation> {
public:
    LoPresentation(css::uno::Reference<css::uno::XComponentContext> context, css::uno::Reference<css::frame::XModel> model,
                   bool bridged);

    std::vector<std::shared_ptr<Slide>> Slides() override;

private:
    LoStory::Selector select_;
};

} // namespace office::libreoffice
