#include "LoFlatRange.h"

#include "OfficeCalls.h"
#include "Uno.h"

#include <algorithm>

namespace office::libreoffice {

using namespace css;

const uno::Reference<beans::XMultiPropertySet>& LoFlatRange::properties() const
{
    if (propertiesOf_ != cursor()) {
        properties_.set(cursor(), uno::UNO_QUERY_THROW);
        propertiesOf_ = cursor();
    }
    return properties_;
}

QString LoFlatRange::FontName() const
try {
    // The first character's font, read through the range's own cursor, whose
    // end then moves on to span the range again: a new cursor costs the
    // office far more.
    const int length = Length();
    if (length == 0)
        return Format().fontName;
    cursor()->collapseToStart();
    cursor()->goRight(1, true);
    uno::Sequence<rtl::OUString> property(1);
    property[0] = rtl::OUString::createFromAscii(loStory()->fontName() == LoStory::FontName::Western ? "CharFontName"
                                                                                                     : "CharFontNameAsian");
    rtl::OUString name;
    properties()->getPropertyValues(property)[0] >>= name;
    for (int left = length - 1; left > 0; left -= 32767) // the office's most a move
        cursor()->goRight(sal_Int16(std::min(left, 32767)), true);
    return toQString(name);
} catch (...) { officeFailed(); }

void LoFlatRange::SetFontName(const QString& name)
try {
    setFontNames(properties(), name);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
