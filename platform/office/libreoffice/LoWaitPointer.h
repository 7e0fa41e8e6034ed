#pragma once

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <vector>

namespace office::libreoffice {

// Shows the wait pointer over every window of a document (its edit window,
// bars and rulers), or gives the windows their own pointers back. The
// office's window API sets a window's own pointer only, which its edit window
// replaces at the next mouse move; the office's Word object model
// (System.Cursor) makes the document's top windows overrule their children,
// for a document of any module. It runs on the office's main thread:
// `bridged` for a client over a bridge, false on that thread already.
// Several documents go in one hop to that thread. Returns the documents whose
// pointer was set (one that is gone, or where the office has no such model,
// is left out); a uno::Exception where the hop fails.
std::vector<css::uno::Reference<css::frame::XModel>>
showWaitPointer(const css::uno::Reference<css::uno::XComponentContext>& context,
                const std::vector<css::uno::Reference<css::frame::XModel>>& models, bool wait, bool bridged);

} // namespace office::libreoffice
