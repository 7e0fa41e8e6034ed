#include "LoFlatRange.h"

#include "Uno.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

QString LoFlatRange::FontName() const
{
    // The first character's font, read through the range's own cursor, which
    // then spans the range again: a new cursor costs the office far more.
    const int length = int(cursor()->getString().getLength());
    if (length == 0)
        return Format().fontName;
    cursor()->collapseToStart();
    cursor()->goRight(1, true);
    rtl::OUString name;
    uno::Reference<beans::XPropertySet>(cursor(), uno::UNO_QUERY_THROW)
            ->getPropertyValue(rtl::OUString::createFromAscii(
                loStory()->fontName() == LoStory::FontName::Western ? "CharFontName" : "CharFontNameAsian"))
        >>= name;
    cursor()->collapseToStart();
    for (int left = length; left > 0; left -= 32767) // the office's most a move
        cursor()->goRight(sal_Int16(std::min(left, 32767)), true);
    return toQString(name);
}

void LoFlatRange::SetFontName(const QString& name)
{
    // The Western name too: a run keeps its font in Calc only with both set.
    uno::Sequence<rtl::OUString> properties(3);
    properties[0] = "CharFontName";
    properties[1] = "CharFontNameAsian";
    properties[2] = "CharFontNameComplex";
    uno::Sequence<uno::Any> values(3);
    for (sal_Int32 i = 0; i < values.getLength(); ++i)
        values[i] <<= toOUString(name);
    uno::Reference<beans::XMultiPropertySet>(cursor(), uno::UNO_QUERY_THROW)->setPropertyValues(properties, values);
}

} // namespace office::libreoffice
