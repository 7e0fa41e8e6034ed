#include "StoryPositions.h"

#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace office::libreoffice {

using namespace css;

namespace {

constexpr QChar pictureCharacter(0xFFFC);
constexpr std::size_t nowhere = std::numeric_limits<std::size_t>::max();

// The office moves a cursor at most 32767 steps a call.
void moveBy(const uno::Reference<text::XTextCursor>& cursor, int steps, bool expand)
{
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
    readParts(text, !flat && (!writer.is() || hasTables(writer)));
    readPictures(writer);
    int offset = 0;
    for (Part& part : parts_) {
        part.offset = offset;
        offset += part.length() + 1;
    }
}

void StoryPositions::readParts(const uno::Reference<text::XText>& text, bool seekTables)
{
    if (seekTables)
        collectParts(text);
    if (parts_.size() > 1)
        return;
    const uno::Reference<text::XTextRange> whole(text, uno::UNO_QUERY_THROW);
    parts_ = {Part{text, whole, whole, 0, toQString(text->getString()), {}}};
}

void StoryPositions::collectParts(const uno::Reference<text::XText>& text)
{
    uno::Reference<text::XTextRange> first, last;
    const auto closeStretch = [&] {
        if (!first.is())
            return;
        auto cursor = text->createTextCursorByRange(first->getStart());
        cursor->gotoRange(last->getEnd(), true);
        parts_.push_back({text, first, last, 0, toQString(cursor->getString()), {}});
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

void StoryPositions::readPictures(const uno::Reference<frame::XModel>& writer)
{
    uno::Reference<drawing::XDrawPageSupplier> supplier(writer, uno::UNO_QUERY);
    if (!supplier.is())
        return;
    uno::Reference<container::XIndexAccess> page(supplier->getDrawPage(), uno::UNO_QUERY_THROW);
    std::vector<std::vector<Found>> found(parts_.size());
    for (sal_Int32 i = 0, count = page->getCount(); i < count; ++i) {
        uno::Reference<text::XTextContent> content(page->getByIndex(i), uno::UNO_QUERY);
        uno::Reference<beans::XPropertySet> properties(content, uno::UNO_QUERY);
        if (!properties.is())
            continue;
        text::TextContentAnchorType anchorType = text::TextContentAnchorType_AT_PARAGRAPH;
        properties->getPropertyValue("AnchorType") >>= anchorType;
        if (anchorType != text::TextContentAnchorType_AS_CHARACTER)
            continue;
        auto anchor = content->getAnchor();
        const std::size_t index = anchor.is() ? partOf(anchor) : nowhere;
        if (index == nowhere)
            continue;
        // Measured in the office's text, which leaves out the pictures.
        const Part& part = parts_[index];
        auto measure = part.text->createTextCursorByRange(part.first->getStart());
        measure->gotoRange(anchor, true);
        found[index].push_back({int(measure->getString().getLength()), anchor, content});
    }
    for (std::size_t index = 0; index < parts_.size(); ++index)
        placePictures(parts_[index], found[index]);
}

void StoryPositions::placePictures(Part& part, std::vector<Found>& found)
{
    if (found.empty())
        return;
    uno::Reference<text::XTextRangeCompare> compare(part.text, uno::UNO_QUERY_THROW);
    std::sort(found.begin(), found.end(), [&compare](const Found& a, const Found& b) {
        // Pictures side by side have one place in the office's text.
        return a.at != b.at ? a.at < b.at : compare->compareRegionStarts(a.anchor, b.anchor) > 0;
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int at = found[i].at + int(i);
        part.string.insert(at, pictureCharacter);
        part.pictures.push_back({at, found[i].content});
    }
}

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
        string += part.string;
    }
    return string;
}

int StoryPositions::length() const
{
    return parts_.back().offset + parts_.back().length();
}

StoryPositions::Place StoryPositions::placeOf(int position) const
{
    const auto part = std::find_if(parts_.begin(), parts_.end(),
                                   [position](const Part& each) { return position <= each.offset + each.length(); });
    const std::size_t index = part == parts_.end() ? parts_.size() - 1 : std::size_t(part - parts_.begin());
    return {index, std::clamp(position - parts_[index].offset, 0, parts_[index].length())};
}

int StoryPositions::steps(const Part& part, int from, int to) const
{
    if (!characterSteps_)
        return to - from;
    int count = 0;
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
    const int measured = int(measure->getString().getLength());
    int offset = measured;
    for (std::size_t i = 0; i < part.pictures.size(); ++i) {
        const int before = part.pictures[i].at - int(i); // its place in the office's text
        if (before > measured)
            break;
        if (before == measured
            && uno::Reference<text::XTextRangeCompare>(part.text, uno::UNO_QUERY_THROW)
                       ->compareRegionStarts(part.pictures[i].content->getAnchor(), position) <= 0)
            break;
        ++offset;
    }
    return {index, std::min(offset, part.length())};
}

void StoryPositions::replaced(std::size_t index, int start, int end, const QString& string)
{
    Part& part = parts_[index];
    const int delta = int(string.size()) - (end - start);
    part.string.replace(start, end - start, string);
    auto& pictures = part.pictures;
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [start, end](const Picture& picture) { return picture.at >= start && picture.at < end; }),
                   pictures.end());
    for (Picture& picture : pictures)
        if (picture.at >= end)
            picture.at += delta;
    for (std::size_t later = index + 1; later < parts_.size(); ++later)
        parts_[later].offset += delta;
}

void StoryPositions::replacedByPicture(std::size_t index, int start, int end, const uno::Reference<text::XTextContent>& picture)
{
    replaced(index, start, end, QString(pictureCharacter));
    auto& pictures = parts_[index].pictures;
    const auto place = std::find_if(pictures.begin(), pictures.end(), [start](const Picture& each) { return each.at > start; });
    pictures.insert(place, {start, picture});
}

} // namespace office::libreoffice
