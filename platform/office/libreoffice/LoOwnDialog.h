#pragma once

#include <com/sun/star/uno/XComponentContext.hpp>

namespace office::libreoffice {

// Whether the office shows a window of its own beside its documents' windows
// (a question such as whether to save changes, a dialog).
bool ownDialogShown(const css::uno::Reference<css::uno::XComponentContext>& context);

} // namespace office::libreoffice
