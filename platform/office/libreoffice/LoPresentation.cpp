/*
 * Exposes an Impress document's draw pages as slides. The presentation builds one selector from
 * the controller current at construction. Slides() lists the draw pages in order and wraps each
 * with the controller current at that call and that selector. A slide's shapes are read as flat
 * texts, and its Select() switches the page in that view.
 */
#include "LoPresentation.h"

#include "LoShape.h"
#include "OfficeCalls.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

namespace office::libreoffice {

using namespace css;

namespace {

class LoSlide : public Slide {
public:
    LoSlide(uno::Reference<drawing::XDrawPage> page, uno::Reference<frame::XController> controller, LoStory::Selector select)
        : page_(std::move(page)), controller_(std::move(controller)), select_(std::move(select))
    {
    }

    // Flat reading makes each shape's text a LoFlatStory and counts any shape with text as a text
    // shape.
    std::vector<std::shared_ptr<Shape>> Shapes() override { return LoShape::shapesOf(page_, select_, LoShape::Texts::Flat); }
    void Select() override
    {
        // A controller that is not a draw view leaves the current page as it is.
        if (uno::Reference<drawing::XDrawView> view(controller_, uno::UNO_QUERY); view.is())
            view->setCurrentPage(page_);
    }

private:
    uno::Reference<drawing::XDrawPage> page_;
    uno::Reference<frame::XController> controller_;
    LoStory::Selector select_;
};

} // namespace

LoPresentation::LoPresentation(uno::Reference<uno::XComponentContext> context, uno::Reference<frame::XModel> model, bool bridged)
    : DocumentMembers(std::move(context), std::move(model), PowerPointNormalView, bridged)
{
    // The selector keeps the controller current now, so later selections go to that view even if
    // another controller takes over.
    select_ = LoStory::selectorFor(this->model()->getCurrentController());
}

std::vector<std::shared_ptr<Slide>> LoPresentation::Slides()
try {
    std::vector<std::shared_ptr<Slide>> slides;
    uno::Reference<container::XIndexAccess> pages(
        uno::Reference<drawing::XDrawPagesSupplier>(model(), uno::UNO_QUERY_THROW)->getDrawPages(), uno::UNO_QUERY_THROW);
    // Each call reads the current controller again, so new slides follow the active view.
    const auto controller = model()->getCurrentController();
    for (sal_Int32 i = 0, count = pages->getCount(); i < count; ++i)
        slides.push_back(std::make_shared<LoSlide>(uno::Reference<drawing::XDrawPage>(pages->getByIndex(i), uno::UNO_QUERY_THROW),
                                                   controller, select_));
    return slides;
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
