#pragma once

#include <rtl/ustring.hxx>

#include <QString>

namespace office::libreoffice {

// The URE_BOOTSTRAP of a UNO process that the office did not start itself:
// the fundamental bootstrap file of the office installed from Debian's
// packages.
inline constexpr char ureBootstrap[] = "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc";

// Both strings are UTF-16: the conversions copy code units as they are.
inline rtl::OUString toOUString(const QString& text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), sal_Int32(text.size()));
}

inline QString toQString(const rtl::OUString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getStr()), text.getLength());
}

} // namespace office::libreoffice
