#include "LoFlatRange.h"

#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

QString LoFlatRange::FontName() const
{
    // The first character's font, read through the range's own cursor, whose
    // end then moves on to span the range again: a new cursor costs the
    // office far more.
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
    for (int left = length - 1; left > 0; left -= 32767) // the office's most a move
        cursor()->goRight(sal_Int16(std::min(left, 32767)), true);
    return toQString(name);
}

} // namespace office::libreoffice
