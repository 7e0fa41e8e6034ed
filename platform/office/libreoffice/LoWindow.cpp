/*
 * Maps slide navigation onto the controller's draw view. The shown page's Number property gives
 * the index, and GotoSlide turns a one-based index into a position among the model's draw pages. A
 * controller without a draw view reads as slide 0 and ignores GotoSlide.
 */
#include "LoWindow.h"

#include "OfficeCalls.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/frame/XModel.hpp>

namespace office::libreoffice {

using namespace css;

LoWindow::LoWindow(uno::Reference<frame::XController> controller, int viewType)
    : controller_(controller), selection_(std::move(controller)), viewType_(viewType)
{
}

int LoWindow::SlideIndex() const
try {
    uno::Reference<drawing::XDrawView> view(controller_, uno::UNO_QUERY);
    if (!view.is())
        return 0;
    uno::Reference<beans::XPropertySet> page(view->getCurrentPage(), uno::UNO_QUERY);
    sal_Int16 number = 0;
    if (page.is())
        page->getPropertyValue("Number") >>= number;
    return number;
} catch (...) { officeFailed(); }

void LoWindow::GotoSlide(int index)
try {
    uno::Reference<drawing::XDrawView> view(controller_, uno::UNO_QUERY);
    uno::Reference<drawing::XDrawPagesSupplier> pages(controller_->getModel(), uno::UNO_QUERY);
    if (!view.is() || !pages.is())
        return;
    // Index 1 is page 0; an index out of range makes getByIndex throw, and officeFailed reports
    // it.
    uno::Reference<drawing::XDrawPage> page(pages->getDrawPages()->getByIndex(index - 1), uno::UNO_QUERY_THROW);
    view->setCurrentPage(page);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
