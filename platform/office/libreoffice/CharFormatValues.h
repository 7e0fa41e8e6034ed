#pragma once

#include "office/CharFormat.h"

#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XInterface.hpp>
#include <rtl/ustring.hxx>

namespace office::libreoffice {

// The character properties a CharFormat is read from, in the order
// charFormatOf takes their values; the first stands for the font name, the
// Asian one unless another is given.
css::uno::Sequence<rtl::OUString> charFormatProperties(const rtl::OUString& fontNameProperty = "CharFontNameAsian");

// The values of those properties of a stretch of text (a cursor, a text
// portion), void where the object lacks one (cells and shapes have no hidden
// text). `inOneCall`: the object answers them all in one call (Writer's do).
css::uno::Sequence<css::uno::Any> readCharFormatValues(const css::uno::Reference<css::uno::XInterface>& probe,
                                                       const css::uno::Sequence<rtl::OUString>& names, bool inOneCall);

// The format those values give; a void value reads as the default.
CharFormat charFormatOf(const css::uno::Sequence<css::uno::Any>& values);

// Windows colours are 0x00BBGGRR, the office's 0x00RRGGBB (and back).
std::uint32_t swapRedBlue(std::uint32_t color);

} // namespace office::libreoffice
