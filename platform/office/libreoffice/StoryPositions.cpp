/*
 * Maps offsets in a flat string of a text to cursor moves in the office, and back. The text is cut
 * into parts: stretches of paragraphs between tables, and each table cell. Their strings are
 * joined with one newline between them, so each part has an offset in the whole. In a Writer
 * document, objects anchored in the text become marks, each one U+FFFC in the part's string. The
 * list of marks lets locate and the step counts translate between string offsets and office
 * positions. replaced() and replacedByPicture() keep strings, marks and offsets in step with
 * edits.
 */
#include "StoryPositions.h"

#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XFootnotesSupplier.hpp>
#include <com/sun/star/text/XEndnotesSupplier.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace office::libreoffice {

using namespace css;

namespace {

// U+FFFC, the Unicode object replacement character, stands for each mark in a part's string.
constexpr QChar markCharacter(0xFFFC);
constexpr std::size_t nowhere = std::numeric_limits<std::size_t>::max();

// The office moves a cursor at most 32767 steps a call.
void moveBy(const uno::Reference<text::XTextCursor>& cursor, int steps, bool expand)
{
    // Example: 70000 steps go as 32767, 32767 and 2466; zero steps make no call.
    for (int left = std::abs(steps); left > 0; left -= 32767) {
        const auto count = sal_Int16(std::min(left, 32767));
        if (steps > 0)
            cursor->goRight(count, expand);
        else
            cursor->goLeft(count, expand);
    }
}

bool hasTables(const uno::Reference<frame::XModel>& writer)
{
    // Without the tables' interfaces the document is taken to have tables, so tables are looked
    // for rather than skipped.
    uno::Reference<text::XTextTablesSupplier> supplier(writer, uno::UNO_QUERY);
    if (!supplier.is())
        return true;
    uno::Reference<container::XIndexAccess> tables(supplier->getTextTables(), uno::UNO_QUERY);
    return !tables.is() || tables->getCount() > 0;
}

} // namespace

StoryPositions::StoryPositions(const uno::Reference<text::XText>& text, const uno::Reference<frame::XModel>& writer,
                               bool flat)
    : characterSteps_(writer.is()), flat_(flat)
{
    // A flat story, or a Writer document without tables, is read as a single part.
    readParts(text, !flat && (!writer.is() || hasTables(writer)));
    readMarks(text, writer);
    int offset = 0;
    // Offsets leave one place between parts for the newline that text() puts there. Example: parts
    // of lengths 5 and 3 get offsets 0 and 6, and length() is 9.
    for (Part& part : parts_) {
        part.offset = offset;
        offset += part.length() + 1;
    }
}

void StoryPositions::readParts(const uno::Reference<text::XText>& text, bool seekTables)
{
    if (seekTables)
        collectParts(text);
    // Two or more parts are kept; zero or one is replaced by a part over the whole text, read in
    // one call.
    if (parts_.size() > 1)
        return;
    const uno::Reference<text::XTextRange> whole(text, uno::UNO_QUERY_THROW);
    parts_ = {Part{text, whole, whole, 0, GapText(toQString(text->getString())), {}}};
}

void StoryPositions::collectParts(const uno::Reference<text::XText>& text)
{
    uno::Reference<text::XTextRange> first, last;
    const auto closeStretch = [&] {
        if (!first.is())
            return;
        auto cursor = text->createTextCursorByRange(first->getStart());
        cursor->gotoRange(last->getEnd(), true);
        parts_.push_back({text, first, last, 0, GapText(toQString(cursor->getString())), {}});
        first.clear();
    };
    uno::Reference<container::XEnumerationAccess> access(text, uno::UNO_QUERY);
    if (!access.is())
        return;
    auto paragraphs = access->createEnumeration();
    while (paragraphs->hasMoreElements()) {
        const uno::Any element = paragraphs->nextElement();
        uno::Reference<lang::XServiceInfo> info(element, uno::UNO_QUERY);
        if (info.is() && info->supportsService("com.sun.star.text.TextTable")) {
            closeStretch();
            uno::Reference<text::XTextTable> table(element, uno::UNO_QUERY_THROW);
            // Each cell is a text of its own and may hold tables in turn. Example: two paragraphs,
            // a table of two cells, then a paragraph give four parts: the stretch, both cells in
            // getCellNames order, and the last stretch.
            for (const auto& name : table->getCellNames())
                collectParts(uno::Reference<text::XText>(table->getCellByName(name), uno::UNO_QUERY_THROW));
            continue;
        }
        uno::Reference<text::XTextRange> paragraph(element, uno::UNO_QUERY);
        if (!paragraph.is())
            continue;
        if (!first.is())
            first = paragraph;
        last = paragraph;
    }
    closeStretch();
}

void StoryPositions::readMarks(const uno::Reference<text::XText>& text, const uno::Reference<frame::XModel>& writer)
{
    if (!writer.is())
        return;
    std::vector<std::vector<Found>> found(parts_.size());
    uno::Reference<container::XIndexAccess> page(uno::Reference<drawing::XDrawPageSupplier>(writer, uno::UNO_QUERY_THROW)->getDrawPage(),
                                                 uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0, count = page->getCount(); i < count; ++i) {
        uno::Reference<beans::XPropertySet> properties(page->getByIndex(i), uno::UNO_QUERY);
        text::TextContentAnchorType anchorType = text::TextContentAnchorType_AT_PARAGRAPH;
        if (properties.is())
            properties->getPropertyValue("AnchorType") >>= anchorType;
        // Only objects anchored as characters stand in the text; a shape without readable
        // properties counts as anchored at a paragraph and is skipped.
        if (anchorType == text::TextContentAnchorType_AS_CHARACTER)
            find(uno::Reference<text::XTextContent>(properties, uno::UNO_QUERY), false, found);
    }
    // Notes stand in the body and its tables, never in notes, headers or
    // comments: only the body looks for them.
    if (uno::Reference<text::XTextDocument>(writer, uno::UNO_QUERY_THROW)->getText() == text) {
        for (const auto& notes : {uno::Reference<text::XFootnotesSupplier>(writer, uno::UNO_QUERY_THROW)->getFootnotes(),
                                  uno::Reference<text::XEndnotesSupplier>(writer, uno::UNO_QUERY_THROW)->getEndnotes()})
            for (sal_Int32 i = 0, count = notes->getCount(); i < count; ++i)
                find(uno::Reference<text::XTextContent>(notes->getByIndex(i), uno::UNO_QUERY), true, found);
    }
    auto fields = uno::Reference<text::XTextFieldsSupplier>(writer, uno::UNO_QUERY_THROW)->getTextFields()->createEnumeration();
    while (fields->hasMoreElements()) {
        const uno::Reference<text::XTextContent> field(fields->nextElement(), uno::UNO_QUERY);
        // A comment's anchor spans the text it is made over; the comment
        // stands after that text, which stays as it is.
        const uno::Reference<lang::XServiceInfo> kind(field, uno::UNO_QUERY);
        const bool comment = kind.is() && kind->supportsService("com.sun.star.text.textfield.Annotation");
        // Fields other than comments cover their shown text, which the mark replaces; a comment
        // sits at its anchor's end with length 0.
        find(field, !comment, found, comment);
    }
    for (std::size_t index = 0; index < parts_.size(); ++index)
        placeMarks(parts_[index], found[index]);
}

void StoryPositions::find(const uno::Reference<text::XTextContent>& content, bool hasText, std::vector<std::vector<Found>>& found,
                          bool atAnchorEnd) const
{
    auto anchor = content.is() ? content->getAnchor() : uno::Reference<text::XTextRange>();
    if (anchor.is() && atAnchorEnd)
        anchor = anchor->getEnd();
    // An anchor in a text that no part holds gives no mark.
    const std::size_t index = anchor.is() ? partOf(anchor) : nowhere;
    if (index == nowhere)
        return;
    const Part& part = parts_[index];
    // at is the length of the office's string from the part's start to the anchor, and length is
    // how many of those units the mark replaces.
    auto measure = part.text->createTextCursorByRange(part.first->getStart());
    measure->gotoRange(anchor->getStart(), true);
    const int length = hasText ? int(anchor->getString().getLength()) : 0;
    found[index].push_back({int(measure->getString().getLength()), length, anchor, content});
}

void StoryPositions::placeMarks(Part& part, std::vector<Found>& found)
{
    if (found.empty())
        return;
    uno::Reference<text::XTextRangeCompare> compare(part.text, uno::UNO_QUERY_THROW);
    // Sorting by office position lets shift account for the marks already placed. On a tie,
    // compareRegionStarts gives 1 when a starts first, so document order holds.
    std::sort(found.begin(), found.end(), [&compare](const Found& a, const Found& b) {
        // Pictures side by side have one place in the office's text.
        return a.at != b.at ? a.at < b.at : compare->compareRegionStarts(a.anchor, b.anchor) > 0;
    });
    int shift = 0; // office units less positions, before the mark
    for (const Found& mark : found) {
        // Example: office string "abxyzc" with a picture at 1 and a field "xyz" at 2. The picture
        // inserts a mark at 1 (shift -1). The field's position becomes 3, and "xyz" becomes one
        // mark, giving a, mark, b, mark, c with shift 1.
        const int at = mark.at - shift;
        // A mark of one unit already has its one character in the string, which is left as it is.
        if (mark.length != 1)
            part.string.replace(at, at + mark.length, QString(markCharacter));
        part.marks.push_back({at, mark.length, mark.content});
        shift += mark.length - 1;
    }
}

// Among parts of one text, the earlier stretch is chosen when the position starts at or before
// that stretch's end, else the later one; nowhere when no part has the position's text. Example:
// body stretches 0 and 3 around a table; a position in stretch 0 is returned by the comparison
// made at index 3.
std::size_t StoryPositions::partOf(const uno::Reference<text::XTextRange>& position) const
{
    const auto text = position->getText();
    std::size_t last = nowhere;
    for (std::size_t index = 0; index < parts_.size(); ++index) {
        if (parts_[index].text != text)
            continue;
        if (last != nowhere) {
            // Stretches of one text on either side of a table.
            uno::Reference<text::XTextRangeCompare> compare(text, uno::UNO_QUERY_THROW);
            if (compare->compareRegionStarts(position, parts_[last].last->getEnd()) >= 0)
                return last;
        }
        last = index;
    }
    return last;
}

QString StoryPositions::text() const
{
    QString string;
    for (const Part& part : parts_) {
        if (&part != &parts_.front())
            string += u'\n';
        string += part.string.toString();
    }
    return string;
}

int StoryPositions::length() const
{
    // parts_ is never empty, because readParts always leaves at least one part.
    return parts_.back().offset + parts_.back().length();
}

StoryPositions::Place StoryPositions::placeOf(int position) const
{
    // A position at a part's end belongs to that part, not to the newline after it. Example: with
    // offsets 0 (length 5) and 6 (length 3), 5 gives part 0 at 5, 6 gives part 1 at 0, and 20
    // gives part 1 at 3.
    const auto part = std::find_if(parts_.begin(), parts_.end(),
                                   [position](const Part& each) { return position <= each.offset + each.length(); });
    const std::size_t index = part == parts_.end() ? parts_.size() - 1 : std::size_t(part - parts_.begin());
    return {index, std::clamp(position - parts_[index].offset, 0, parts_[index].length())};
}

int StoryPositions::steps(const Part& part, int from, int to) const
{
    // Without a Writer document, string units and cursor steps are one to one.
    if (!characterSteps_)
        return to - from;
    int count = 0;
    // The second unit of a surrogate pair is no step of its own. Example: "a😀b" is four units but
    // three steps.
    for (int i = from; i < to; ++i)
        if (!(part.string[i].isLowSurrogate() && i > 0 && part.string[i - 1].isHighSurrogate()))
            ++count;
    return count;
}

uno::Reference<text::XTextCursor> StoryPositions::cursorOver(const Place& start, int end) const
{
    const Part& part = parts_[start.part];
    // A new text range costs the office about as much as a new cursor.
    auto cursor = flat_ ? part.text->createTextCursor() : part.text->createTextCursorByRange(part.first->getStart());
    if (flat_)
        cursor->gotoStart(false);
    moveBy(cursor, steps(part, 0, start.offset), false);
    // The first move places the collapsed cursor at the start, and the second selects up to end;
    // both are counted within the same part.
    moveBy(cursor, steps(part, start.offset, end), true);
    return cursor;
}

void StoryPositions::move(const uno::Reference<text::XTextCursor>& cursor, const Place& from, int to, bool expand) const
{
    const Part& part = parts_[from.part];
    moveBy(cursor, to >= from.offset ? steps(part, from.offset, to) : -steps(part, to, from.offset), expand);
}

StoryPositions::Place StoryPositions::locate(const uno::Reference<text::XTextRange>& position) const
{
    const std::size_t index = parts_.size() == 1 ? 0 : partOf(position);
    if (index == nowhere)
        return {};
    const Part& part = parts_[index];
    auto measure = part.text->createTextCursorByRange(part.first->getStart());
    measure->gotoRange(position, true);
    // measured counts office units. Walking the marks in order turns it back into a string offset,
    // undoing the shifts of placeMarks.
    const int measured = int(measure->getString().getLength());
    int offset = measured;
    int shift = 0; // office units less positions, before the mark
    for (const Mark& mark : part.marks) {
        const int officeAt = mark.at + shift;
        if (officeAt > measured)
            break;
        // A position at a mark with text is before it; at a picture, the office says.
        if (officeAt == measured
            && (mark.length > 0
                || uno::Reference<text::XTextRangeCompare>(part.text, uno::UNO_QUERY_THROW)
                           ->compareRegionStarts(mark.content->getAnchor(), position) <= 0))
            break;
        // Each mark passed shortens the offset by its length less one. Example: in "abxyzc" with
        // the marks above, office position 5 passes both marks, and 5 + 1 - 2 gives 4, the c in
        // the part's string.
        offset -= mark.length - 1;
        shift += mark.length - 1;
    }
    return {index, std::clamp(offset, 0, part.length())};
}

void StoryPositions::replaced(std::size_t index, int start, int end, const QString& string)
{
    Part& part = parts_[index];
    // Example: replacing [2, 5) by "xy" gives delta -1. Marks in [2, 5) are dropped, and marks at
    // 5 or later, and the offsets of later parts, move back by one.
    const int delta = int(string.size()) - (end - start);
    part.string.replace(start, end, string);
    auto& marks = part.marks;
    marks.erase(std::remove_if(marks.begin(), marks.end(), [start, end](const Mark& mark) { return mark.at >= start && mark.at < end; }),
                marks.end());
    for (Mark& mark : marks)
        if (mark.at >= end)
            mark.at += delta;
    for (std::size_t later = index + 1; later < parts_.size(); ++later)
        parts_[later].offset += delta;
}

void StoryPositions::replacedByPicture(std::size_t index, int start, int end, const uno::Reference<text::XTextContent>& picture)
{
    replaced(index, start, end, QString(markCharacter));
    auto& marks = parts_[index].marks;
    // Inserting before the first mark past start keeps the marks sorted; the picture's mark has
    // length 0, like a character-anchored picture.
    const auto place = std::find_if(marks.begin(), marks.end(), [start](const Mark& each) { return each.at > start; });
    marks.insert(place, {start, 0, picture});
}

} // namespace office::libreoffice
