/*
 * Implements a text range as an office text cursor plus a cached span: its part of the story and
 * the offsets within it, valid for the story revision kept in known_. While that revision is
 * unchanged, reads and moves use only the span. Otherwise span() finds the range again. In
 * paragraph text it locates the cursor; in flat text it replays the story's recorded changes
 * through followEdit. Text edits report to the story through replaced or replacedByPicture, and
 * the editing range then records the new revision.
 */
#include "LoTextRange.h"

#include "CharFormatValues.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/RangeFollow.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/ParagraphVertAlign.hpp>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

// known_ stays empty here, so the first call to span() cannot use the cached span.
LoTextRange::LoTextRange(std::shared_ptr<LoStory> story, const uno::Reference<text::XTextRange>& over)
    : story_(std::move(story)), cursor_(over->getText()->createTextCursorByRange(over))
{
}

// start and end are offsets across the whole story.
LoTextRange::LoTextRange(std::shared_ptr<LoStory> story, int start, int end) : story_(std::move(story))
{
    place(start, end);
}

// The cached property and state interfaces come from the old cursor, so they are cleared and
// queried again from the new one when next needed.
void LoTextRange::setCursor(uno::Reference<text::XTextCursor> cursor) const
{
    cursor_ = std::move(cursor);
    properties_.clear();
    states_.clear();
}

const uno::Reference<beans::XMultiPropertySet>& LoTextRange::properties() const
{
    if (!properties_.is())
        properties_.set(cursor_, uno::UNO_QUERY_THROW);
    return properties_;
}

const uno::Reference<beans::XPropertyState>& LoTextRange::states() const
{
    if (!states_.is())
        states_.set(cursor_, uno::UNO_QUERY_THROW);
    return states_;
}

// Marks the span as valid for the story's current revision.
void LoTextRange::placed(const Span& span) const
{
    span_ = span;
    known_ = story_->revision();
}

const LoTextRange::Span& LoTextRange::span() const
{
    const auto& positions = story_->positions();
    // Nothing changed since the span was recorded.
    if (known_ == story_->revision())
        return span_;
    // A flat text's cursors keep their offsets through edits, so the recorded changes are replayed
    // instead of reading the cursor.
    if (story_->flat())
        return followed();
    const auto start = positions.locate(cursor_->getStart());
    const auto end = positions.locate(cursor_->getEnd());
    if (grewAtItsEnd(start)) {
        // The office moves a cursor's end past text inserted at it; a range
        // does not grow by an insertion at its end.
        setCursor(positions.cursorOver(start, start.offset + span_.end - span_.start));
        // Example: the span is 3..7 in part 0 and text is inserted at 7. The cursor's end moved
        // past the insertion, so the cursor is reset to length 4 from 3, and the span stays 3..7.
        placed({start.part, start.offset, start.offset + span_.end - span_.start});
        return span_;
    }
    // An end that the office reports in another paragraph is cut at the end of the start's part.
    placed({start.part, start.offset, end.part == start.part ? end.offset : positions.part(start.part).length()});
    return span_;
}

const LoTextRange::Span& LoTextRange::followed() const
{
    // Replays each change recorded since known_. For the end, the last flag is whether the range
    // was non-empty before that change, and the end is kept no earlier than the start.
    Span moved = span_;
    const auto changes = story_->changesSince(*known_);
    for (const LoStory::Change& change : changes) {
        const bool nonEmpty = moved.start < moved.end;
        moved.start = followEdit(moved.start, change.start, change.end, change.length, false);
        moved.end = std::max(moved.start, followEdit(moved.end, change.start, change.end, change.length, nonEmpty));
    }
    // Both ends are capped at the part's current length.
    const int length = story_->positions().part(moved.part).length();
    moved.start = std::min(moved.start, length);
    moved.end = std::min(moved.end, length);
    // The office's cursor counts by paragraphs: any edit may have moved it.
    if (!changes.empty())
        setCursor(story_->positions().cursorOver({moved.part, moved.start}, moved.end));
    placed(moved);
    return span_;
}

// Calling span() refreshes the span and, when changes were replayed, the cursor too.
void LoTextRange::follow() const
{
    if (story_->flat())
        span();
}

// Example: the span is 3..7 at revision 5, and the last edit, at revision 6, has start = end = 7
// in the same part. This is true. An empty span, or any edit in between, makes it false.
bool LoTextRange::insertedAtItsEnd() const
{
    const auto& edit = story_->lastEdit();
    return edit && known_ && *known_ + 1 == edit->revision && span_.start < span_.end && edit->part == span_.part
           && edit->start == edit->end && edit->start == span_.end;
}

bool LoTextRange::grewAtItsEnd(const StoryPositions::Place& start) const
{
    return insertedAtItsEnd() && start.part == span_.part && start.offset == span_.start;
}

// Turns the story offset start into a part and offset, then clamps end into that part. For a part
// at story offset 20 of length 8, place(22, 40) gives 2..8. place(25, 21) gives the empty 5..5.
void LoTextRange::place(int start, int end)
{
    const auto& positions = story_->positions();
    const auto at = positions.placeOf(start);
    const auto& part = positions.part(at.part);
    const int to = std::clamp(end - part.offset, at.offset, part.length());
    setCursor(positions.cursorOver(at, to));
    placed({at.part, at.offset, to});
}

void LoTextRange::SetRange(int start, int end)
try {
    place(start, end);
} catch (...) { officeFailed(); }

int LoTextRange::Start() const
try {
    const Span& at = span();
    // The story offset is the part's offset plus the offset within it.
    return story_->positions().part(at.part).offset + at.start;
} catch (...) { officeFailed(); }

int LoTextRange::End() const
try {
    const Span& at = span();
    return story_->positions().part(at.part).offset + at.end;
} catch (...) { officeFailed(); }

// Within its part the cursor moves by the count; a move out of it places the
// range anew.
void LoTextRange::Move(int count)
try {
    const Span at = span();
    const auto& positions = story_->positions();
    const auto& part = positions.part(at.part);
    // A forward move starts from the end, a backward one from the start, and the result is
    // collapsed. Span 4..9 moved by 2 becomes 11..11; moved by -2 it becomes 2..2.
    const int from = count >= 0 ? at.end : at.start;
    const int to = from + count;
    // Leaving the part falls back to place, which finds the part that holds the new offset.
    if (to < 0 || to > part.length()) {
        place(part.offset + to, part.offset + to);
        return;
    }
    // Collapsing toward the move's direction puts the cursor at from before it moves.
    if (at.start != at.end) {
        if (count >= 0)
            cursor_->collapseToEnd();
        else
            cursor_->collapseToStart();
    }
    positions.move(cursor_, {at.part, from}, to, false);
    placed({at.part, to, to});
} catch (...) { officeFailed(); }

void LoTextRange::MoveEnd(int count)
try {
    const Span at = span();
    const auto& positions = story_->positions();
    const auto& part = positions.part(at.part);
    // Only the end moves; if it passes the start, the start moves with it. Span 4..9 with count -7
    // becomes 2..2.
    const int end = at.end + count;
    if (end < 0 || end > part.length()) {
        // Outside the part, the range is placed again by story offsets, with the start no later
        // than the end.
        place(part.offset + std::min(at.start, end), part.offset + end);
        return;
    }
    // The cursor is collapsed to the start, moved to the new start, then extended to the new end.
    if (at.start != at.end)
        cursor_->collapseToStart();
    const int start = std::min(at.start, end);
    positions.move(cursor_, {at.part, at.start}, start, false);
    positions.move(cursor_, {at.part, start}, end, true);
    placed({at.part, start, end});
} catch (...) { officeFailed(); }

QString LoTextRange::Text() const
try {
    // The span is refreshed first where the cursor may not cover the range: in flat text, or after
    // an insertion at the end that the office's cursor took in.
    if (story_->flat() || insertedAtItsEnd())
        span();
    return toQString(cursor_->getString());
} catch (...) { officeFailed(); }

void LoTextRange::SetText(const QString& text)
try {
    // Writes through the cursor and tells the story which stretch of the part was replaced, so
    // other ranges can follow. The range then covers the new text: span 3..7 set to "ab" becomes
    // 3..5.
    const Span at = span();
    write(cursor_, at.end - at.start, text);
    story_->replaced(at.part, at.start, at.end, text);
    placed({at.part, at.start, at.start + int(text.size())});
} catch (...) { officeFailed(); }

void LoTextRange::write(const uno::Reference<text::XTextCursor>& cursor, int, const QString& text)
{
    // Writer gives new text the format of the first character replaced;
    // setString leaves the cursor over it.
    cursor->setString(toOUString(text));
}

void LoTextRange::replaceBy(const uno::Reference<text::XTextContent>& content)
try {
    const Span at = span();
    // With absorb set to true, the content replaces the cursor's text.
    cursor_->getText()->insertTextContent(uno::Reference<text::XTextRange>(cursor_, uno::UNO_QUERY_THROW), content, true);
    story_->replacedByPicture(at.part, at.start, at.end, content);
    const auto anchor = content->getAnchor();
    // A fresh cursor starts at the picture's anchor and is extended over one character, the
    // picture itself.
    setCursor(anchor->getText()->createTextCursorByRange(anchor));
    cursor_->goRight(1, true);
    placed({at.part, at.start, at.start + 1});
} catch (...) { officeFailed(); }

std::optional<uno::Sequence<uno::Any>> LoTextRange::commonFormat(const uno::Sequence<rtl::OUString>& names) const
{
    // Writer answers for a stretch of text in one call, and tells in another
    // where its characters differ.
    if (!story_->inWriter() || known_ != story_->revision() || span_.start == span_.end)
        return std::nullopt;
    try {
        auto values = properties()->getPropertyValues(names);
        // Any ambiguous state means the characters differ, and the caller then falls back to the
        // first character. A UNO exception does the same.
        for (const auto state : states()->getPropertyStates(names))
            if (state == beans::PropertyState_AMBIGUOUS_VALUE)
                return std::nullopt;
        return values;
    } catch (const uno::Exception&) {
        return std::nullopt;
    }
}

uno::Sequence<uno::Any> LoTextRange::formatValues(const uno::Sequence<rtl::OUString>& names) const
{
    // In flat text, the cursor must be where the range now is before its start is read.
    follow();
    if (auto values = commonFormat(names))
        return *values;
    // What the range knows of itself spares asking the office.
    const bool known = known_ == story_->revision();
    // When the span is current, the part's text and the span's emptiness are used instead of
    // asking the cursor.
    const auto text = known ? story_->positions().part(span_.part).text : cursor_->getText();
    const bool collapsed = known ? span_.start == span_.end : bool(cursor_->isCollapsed());
    auto probe = text->createTextCursorByRange(cursor_->getStart());
    // The probe selects one character: before a collapsed range, or after it when it sits at the
    // very start of the text.
    if (collapsed) {
        if (!probe->goLeft(1, true))
            probe->goRight(1, true);
    } else {
        probe->goRight(1, true);
    }
    return readCharFormatValues(probe, names, story_->inWriter());
}

rtl::OUString LoTextRange::fontNameProperty() const
{
    // Western stories are read by the Western font name; every other story by the Asian name.
    return rtl::OUString::createFromAscii(story_->fontName() == LoStory::FontName::Western ? "CharFontName" : "CharFontNameAsian");
}

QString LoTextRange::FontName() const
try {
    const rtl::OUString name = fontNameProperty();
    return charFormatOf(formatValues(uno::Sequence<rtl::OUString>(&name, 1))).fontName;
} catch (...) { officeFailed(); }

CharFormat LoTextRange::Format() const
try {
    return charFormatOf(formatValues(charFormatProperties(fontNameProperty())));
} catch (...) { officeFailed(); }

void LoTextRange::SetFormat(const CharFormat& format)
try {
    follow();
    uno::Reference<beans::XPropertySet> properties(cursor_, uno::UNO_QUERY_THROW);
    SetFontName(format.fontName);
    // Size, weight and posture are set for the Western and Asian variants. Only the font name also
    // reaches the complex-script variant.
    for (const char* height : {"CharHeight", "CharHeightAsian"})
        properties->setPropertyValue(rtl::OUString::createFromAscii(height), uno::Any(float(format.size)));
    const float weight = format.bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL;
    const awt::FontSlant slant = format.italic ? awt::FontSlant_ITALIC : awt::FontSlant_NONE;
    for (const char* name : {"CharWeight", "CharWeightAsian"})
        properties->setPropertyValue(rtl::OUString::createFromAscii(name), uno::Any(weight));
    for (const char* name : {"CharPosture", "CharPostureAsian"})
        properties->setPropertyValue(rtl::OUString::createFromAscii(name), uno::Any(slant));
    properties->setPropertyValue("CharUnderline",
                                 uno::Any(sal_Int16(format.underline ? awt::FontUnderline::SINGLE : awt::FontUnderline::NONE)));
    properties->setPropertyValue("CharStrikeout",
                                 uno::Any(sal_Int16(format.strikeOut ? awt::FontStrikeout::SINGLE : awt::FontStrikeout::NONE)));
    properties->setPropertyValue("CharColor", uno::Any(sal_Int32(swapRedBlue(format.color))));
    try {
        properties->setPropertyValue("CharHidden", uno::Any(format.hidden));
    } catch (const uno::Exception&) {
        // Cells and shapes have no hidden text.
    }
} catch (...) { officeFailed(); }

void LoTextRange::setFontNames(const uno::Reference<beans::XMultiPropertySet>& properties, const QString& name)
try {
    // The Western name too: a run keeps its font in Calc only with both set.
    uno::Sequence<rtl::OUString> names(3);
    names[0] = "CharFontName";
    names[1] = "CharFontNameAsian";
    names[2] = "CharFontNameComplex";
    uno::Sequence<uno::Any> values(3);
    for (auto& value : values)
        value <<= toOUString(name);
    properties->setPropertyValues(names, values);
} catch (...) { officeFailed(); }

void LoTextRange::SetFontName(const QString& name)
try {
    follow();
    setFontNames(properties(), name);
    // Reports the format change to the story after the names are written.
    story_->formatted();
} catch (...) { officeFailed(); }

void LoTextRange::SetBaselineCentred()
try {
    uno::Reference<beans::XPropertySet> properties(cursor_, uno::UNO_QUERY_THROW);
    properties->setPropertyValue("ParaVertAlignment", uno::Any(sal_Int16(text::ParagraphVertAlign::CENTER)));
} catch (...) { officeFailed(); }

void LoTextRange::Select()
try {
    // Brings a flat text's cursor up to date first, so the office selects where the range now is.
    follow();
    story_->select(uno::Reference<uno::XInterface>(cursor_, uno::UNO_QUERY));
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
