/*
 * Reads character formats over UNO. charFormatProperties names the properties,
 * readCharFormatValues fetches them from a text object (in one call where it can, else one by
 * one), and charFormatOf maps the values, by position, to a CharFormat. Names, values and format
 * fields must keep the same order.
 */
#include "CharFormatValues.h"

#include "Uno.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>

#include <iterator>

namespace office::libreoffice {

using namespace css;

namespace {

// charFormatProperties overwrites index 0 with the chosen font name property; the other indexes
// match charFormatOf's value(i).
constexpr const char* formatProperties[] = {"CharFontNameAsian", "CharHeightAsian", "CharWeightAsian", "CharPostureAsian",
                                            "CharUnderline",     "CharStrikeout",   "CharHidden",      "CharColor"};

// Keeps the fallback when the Any is void or holds nothing extractable as T.
template <class T> T valueOr(const uno::Any& value, T fallback)
{
    value >>= fallback;
    return fallback;
}

} // namespace

uno::Sequence<rtl::OUString> charFormatProperties(const rtl::OUString& fontNameProperty)
{
    uno::Sequence<rtl::OUString> names(std::size(formatProperties));
    for (std::size_t i = 0; i < std::size(formatProperties); ++i)
        names[i] = rtl::OUString::createFromAscii(formatProperties[i]);
    names[0] = fontNameProperty;
    return names;
}

uno::Sequence<uno::Any> readCharFormatValues(const uno::Reference<uno::XInterface>& probe,
                                             const uno::Sequence<rtl::OUString>& names, bool inOneCall)
{
    // If the object lacks XMultiPropertySet or the bulk call throws, the values are read one
    // property at a time instead.
    if (inOneCall) {
        try {
            return uno::Reference<beans::XMultiPropertySet>(probe, uno::UNO_QUERY_THROW)->getPropertyValues(names);
        } catch (const uno::Exception&) {
        }
    }
    uno::Reference<beans::XPropertySet> properties(probe, uno::UNO_QUERY_THROW);
    uno::Sequence<uno::Any> values(names.getLength());
    // A property that fails to read leaves its slot void, so charFormatOf gives its default.
    for (sal_Int32 i = 0; i < names.getLength(); ++i) {
        try {
            values[i] = properties->getPropertyValue(names[i]);
        } catch (const uno::Exception&) {
        }
    }
    return values;
}

CharFormat charFormatOf(const uno::Sequence<uno::Any>& values)
{
    // Indexes past the sequence read as void, so a shorter sequence still yields defaults.
    const auto value = [&](sal_Int32 i) { return i < values.getLength() ? values[i] : uno::Any(); };
    CharFormat format;
    format.fontName = toQString(valueOr(value(0), rtl::OUString()));
    format.size = valueOr(value(1), 12.0f);
    format.bold = valueOr(value(2), float(awt::FontWeight::NORMAL)) > awt::FontWeight::NORMAL;
    format.italic = valueOr(value(3), awt::FontSlant_NONE) != awt::FontSlant_NONE;
    format.underline = valueOr(value(4), sal_Int16(awt::FontUnderline::NONE)) != awt::FontUnderline::NONE;
    format.strikeOut = valueOr(value(5), sal_Int16(awt::FontStrikeout::NONE)) != awt::FontStrikeout::NONE;
    format.hidden = valueOr(value(6), false);
    const sal_Int32 color = valueOr(value(7), sal_Int32(0));
    // A negative colour value becomes 0; others swap red and blue into the Windows layout.
    format.color = color < 0 ? 0 : swapRedBlue(std::uint32_t(color));
    return format;
}

std::uint32_t swapRedBlue(std::uint32_t color)
{
    // For example, 0x00112233 becomes 0x00332211; the top byte is dropped.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

} // namespace office::libreoffice
