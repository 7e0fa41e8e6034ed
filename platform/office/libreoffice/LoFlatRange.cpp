#include "LoFlatRange.h"

#include "OfficeCalls.h"
#include "Uno.h"

#include <com/sun/star/beans/XMultiPropertyStates.hpp>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

namespace {

// Moves the cursor by any count (the office's most a move is 32767).
void goRight(const uno::Reference<text::XTextCursor>& cursor, int count, bool expand)
{
    for (int left = count; left > 0; left -= 32767)
        cursor->goRight(sal_Int16(std::min(left, 32767)), expand);
}

void goLeft(const uno::Reference<text::XTextCursor>& cursor, int count, bool expand)
{
    for (int left = count; left > 0; left -= 32767)
        cursor->goLeft(sal_Int16(std::min(left, 32767)), expand);
}

} // namespace

void LoFlatRange::write(const uno::Reference<text::XTextCursor>& cursor, int length, const QString& text)
{
    if (length == 0 || text.isEmpty() || oneFormat(cursor, length))
        return LoTextRange::write(cursor, length, text);
    // These texts give text put in place of a selection the format of the
    // character before it, or of a replaced character that had a format of
    // its own. Put in after the first character, before anything goes, it
    // takes that one's format; the replaced characters then go. Each edit
    // of a cell costs the office a rewrite of the cell: a range in one
    // format (most often so) is written at once.
    cursor->collapseToStart();
    cursor->goRight(1, false);
    cursor->setString(toOUString(text));
    if (length > 1) {
        cursor->collapseToEnd();
        goRight(cursor, length - 1, true);
        cursor->setString(rtl::OUString());
        goLeft(cursor, int(text.size()), false);
    } else {
        cursor->collapseToStart();
    }
    cursor->goLeft(1, true);
    cursor->setString(rtl::OUString());
    goRight(cursor, int(text.size()), true);
}

bool LoFlatRange::oneFormatThrough(const uno::Reference<text::XTextCursor>& cursor, int length) const
{
    static const rtl::OUString properties[] = {"CharFontName",    "CharFontNameAsian", "CharHeight",    "CharHeightAsian",
                                               "CharWeight",      "CharWeightAsian",   "CharPosture",   "CharPostureAsian",
                                               "CharUnderline",   "CharStrikeout",     "CharColor"};
    static const uno::Sequence<rtl::OUString> names(properties, std::size(properties));
    if (length >= 32767) // beyond one move: written the long way
        return false;
    // These cursors move their start back from their end: over the range and
    // the character before it (which new text would take after), then over
    // the range again. At the text's start the cursor stays as it is.
    const bool before = cursor->goLeft(sal_Int16(length + 1), true);
    if (propertyStatesOf_ != cursor) {
        propertyStates_.set(cursor, uno::UNO_QUERY_THROW);
        propertyStatesOf_ = cursor;
    }
    const auto states = propertyStates_->getPropertyStates(names);
    if (before)
        cursor->goLeft(sal_Int16(length), true);
    return std::ranges::none_of(states, [](beans::PropertyState state) { return state == beans::PropertyState_AMBIGUOUS_VALUE; });
}

LoFlatRange::FormatRead LoFlatRange::now() const
{
    return {loStory()->edits(), Start(), End()};
}

bool LoFlatRange::oneFormat(const uno::Reference<text::XTextCursor>& cursor, int length) const
{
    if (formatRead_ && formatRead_->holds(now()))
        return formatRead_->oneFormat;
    return oneFormatThrough(cursor, length);
}

bool LoFlatRange::inOneParagraph() const
{
    // A flat text is one part; a paragraph's end counts as "\n" there.
    const GapText& string = loStory()->positions().part(0).string;
    for (int at = Start(), end = End(); at < end; ++at)
        if (string[at] == u'\n')
            return false;
    return true;
}

QString LoFlatRange::FontName() const
try {
    // The first character's font, read through the range's own cursor: a new
    // cursor costs the office far more. A range in one format with the
    // character before it, within one paragraph, has that font throughout
    // and is read as it stands; else the cursor goes over the first
    // character, and its end then moves on to span the range again.
    const int length = Length();
    if (length == 0)
        return Format().fontName;
    FormatRead read = now();
    read.oneFormat = oneFormatThrough(cursor(), length);
    formatRead_ = read;
    uno::Sequence<rtl::OUString> property(1);
    property[0] = rtl::OUString::createFromAscii(loStory()->fontName() == LoStory::FontName::Western ? "CharFontName"
                                                                                                     : "CharFontNameAsian");
    rtl::OUString name;
    if (read.oneFormat && inOneParagraph()) {
        properties()->getPropertyValues(property)[0] >>= name;
        return toQString(name);
    }
    cursor()->collapseToStart();
    cursor()->goRight(1, true);
    properties()->getPropertyValues(property)[0] >>= name;
    goRight(cursor(), length - 1, true);
    return toQString(name);
} catch (...) { officeFailed(); }

void LoFlatRange::SetFontName(const QString& name)
try {
    follow();
    setFontNames(properties(), name);
    loStory()->formatted();
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
