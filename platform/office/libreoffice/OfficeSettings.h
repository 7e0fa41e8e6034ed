#pragma once

#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace office::libreoffice::officeSettings {

// One setting of the office's configuration (`nodePath` as
// "/org.openoffice.Office.Common/Misc", `name` a property of that node).
css::uno::Any read(const css::uno::Reference<css::uno::XComponentContext>& context, const char* nodePath,
                   const char* name);

// Changes one setting and commits it; the office writes it into its profile
// a little later, or at once on flush().
void change(const css::uno::Reference<css::uno::XComponentContext>& context, const char* nodePath, const char* name,
            const css::uno::Any& value);

// Writes the committed settings into the profile now.
void flush(const css::uno::Reference<css::uno::XComponentContext>& context);

} // namespace office::libreoffice::officeSettings
