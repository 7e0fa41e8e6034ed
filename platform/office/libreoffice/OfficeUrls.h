#pragma once

#include "Uno.h"

#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>

namespace office::libreoffice {

// File URLs as an office names them. An office reads the path of a file URL
// in the character set of its locale: in a UTF-8 locale the URL's escapes are
// the name's UTF-8 bytes, in the POSIX locale each byte of the name is a
// character of its own. The office translates between the two forms itself,
// so a name such as "報告☆.docx" is opened and saved whatever its locale.

// The office's URL of a local file. Throws OfficeError when the office's
// locale cannot name the file (a character set that lacks one of the name's
// bytes).
rtl::OUString officeUrlOf(const css::uno::Reference<css::uno::XComponentContext>& context, const QString& path);

// The local file of an office's URL; "" for an empty URL or one that names
// no local file.
QString localPathOf(const css::uno::Reference<css::uno::XComponentContext>& context, const rtl::OUString& url);

} // namespace office::libreoffice
