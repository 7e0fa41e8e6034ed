#pragma once

#include "LoStory.h"
#include "office/Section.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XShape.hpp>

namespace office::libreoffice {

// A page style in use stands for a section: its headers and footers are the
// section's; "first page" and "left page" texts are its first-page and
// even-page parts.
class LoSection : public Section {
public:
    LoSection(css::uno::Reference<css::beans::XPropertySet> pageStyle, std::vector<std::shared_ptr<Shape>> headerShapes,
              LoStory::Selector select, css::uno::Reference<css::frame::XModel> writer);

    std::shared_ptr<HeaderFooter> Header(HeaderFooterIndex index) override;
    std::shared_ptr<HeaderFooter> Footer(HeaderFooterIndex index) override;
    bool DifferentFirstPageHeaderFooter() const override;
    bool OddAndEvenPagesHeaderFooter() const override;

private:
    std::shared_ptr<HeaderFooter> part(bool header, HeaderFooterIndex index);

    css::uno::Reference<css::beans::XPropertySet> pageStyle_;
    std::vector<std::shared_ptr<Shape>> headerShapes_;
    LoStory::Selector select_;
    css::uno::Reference<css::frame::XModel> writer_;
};

} // namespace office::libreoffice
