#pragma once

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace office::libreoffice {

// Shows the wait pointer over every window of a document (its edit window,
// bars and rulers), or gives the windows their own pointers back. The
// office's window API sets a window's own pointer only, which its edit window
// replaces at the next mouse move; the office's Word object model
// (System.Cursor) makes the document's top windows overrule their children,
// for a document of any module. It runs on the office's main thread:
// `bridged` for a client over a bridge, false on that thread already.
// A uno::Exception where the office has no such model or the document is gone.
void showWaitPointer(const css::uno::Reference<css::uno::XComponentContext>& context,
                     const css::uno::Reference<css::frame::XModel>& model, bool wait, bool bridged);

} // namespace office::libreoffice
