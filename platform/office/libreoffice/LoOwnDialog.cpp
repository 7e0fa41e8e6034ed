/*
 * Tells whether the office shows a visible top-level window that is not the container window of
 * any desktop frame. It first collects every frame's container window. It then walks the toolkit's
 * top windows and compares each visible one with that list. The first visible window not in the
 * list answers true.
 */
#include "LoOwnDialog.h"

#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XExtendedToolkit.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>

#include <algorithm>
#include <vector>

namespace office::libreoffice {

using namespace css;

bool ownDialogShown(const uno::Reference<uno::XComponentContext>& context)
{
    std::vector<uno::Reference<uno::XInterface>> frameWindows;
    const uno::Reference<container::XIndexAccess> frames(frame::Desktop::create(context)->getFrames(), uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0, count = frames->getCount(); i < count; ++i) {
        uno::Reference<frame::XFrame> frame;
        // Entries that are not frames, or are empty, are skipped.
        if ((frames->getByIndex(i) >>= frame) && frame.is())
            frameWindows.emplace_back(frame->getContainerWindow(), uno::UNO_QUERY);
    }
    uno::Reference<awt::XExtendedToolkit> toolkit(awt::Toolkit::create(context), uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0, count = toolkit->getTopWindowCount(); i < count; ++i) {
        const uno::Reference<awt::XWindow2> window(toolkit->getTopWindow(i), uno::UNO_QUERY);
        if (window.is() && window->isVisible()
            && std::ranges::find(frameWindows, uno::Reference<uno::XInterface>(window, uno::UNO_QUERY)) == frameWindows.end())
            return true;
    }
    return false;
}

} // namespace office::libreoffice
