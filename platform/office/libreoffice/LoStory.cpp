#include "LoStory.h"

#include "LoTextRange.h"
#include "Uno.h"

#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

LoStory::LoStory(uno::Reference<text::XText> text, StoryType type, Selector select, FontName fontName)
    : text_(std::move(text)), type_(type), select_(std::move(select)), fontName_(fontName)
{
}

LoStory::Selector LoStory::selectorFor(const uno::Reference<frame::XController>& controller)
{
    return [controller](const uno::Reference<uno::XInterface>& item) {
        uno::Reference<view::XSelectionSupplier> selection(controller, uno::UNO_QUERY);
        if (selection.is())
            selection->select(uno::Any(item));
    };
}

void LoStory::collectParts(const uno::Reference<text::XText>& text, std::vector<Part>& parts, QString& string)
{
    uno::Reference<text::XTextRange> first, last;
    const auto closeStretch = [&] {
        if (!first.is())
            return;
        auto cursor = text->createTextCursorByRange(first->getStart());
        cursor->gotoRange(last->getEnd(), true);
        if (!parts.empty())
            string += u'\n';
        const QString stretch = toQString(cursor->getString());
        parts.push_back({text, first->getStart(), last->getEnd(), int(string.size()), int(stretch.size())});
        string += stretch;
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
                collectParts(uno::Reference<text::XText>(table->getCellByName(name), uno::UNO_QUERY_THROW), parts, string);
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

std::vector<LoStory::Part> LoStory::parts() const
{
    std::vector<Part> parts;
    QString string;
    collectParts(text_, parts, string);
    if (parts.size() <= 1)
        return {Part{text_, text_->getStart(), text_->getEnd(), 0, int(toQString(text_->getString()).size())}};
    return parts;
}

QString LoStory::Text() const
{
    std::vector<Part> parts;
    QString string;
    collectParts(text_, parts, string);
    return parts.size() <= 1 ? toQString(text_->getString()) : string;
}

std::shared_ptr<TextRange> LoStory::Range(int start, int end)
{
    const int length = Length();
    const int from = std::clamp(start, 0, length);
    return std::make_shared<LoTextRange>(shared_from_this(), from, std::clamp(end, from, length));
}

uno::Reference<text::XTextCursor> LoStory::cursorOver(int start, int end) const
{
    const auto all = parts();
    const auto part = std::find_if(all.begin(), all.end(), [start](const Part& each) { return start <= each.offset + each.length; });
    const Part& in = part == all.end() ? all.back() : *part;
    const int from = std::clamp(start - in.offset, 0, in.length);
    auto cursor = in.text->createTextCursorByRange(in.start);
    moveRight(cursor, from, false);
    moveRight(cursor, std::clamp(end - in.offset, from, in.length) - from, true);
    return cursor;
}

int LoStory::offsetOf(const uno::Reference<text::XTextRange>& position) const
{
    const auto measure = [&position](const Part& part) {
        auto cursor = part.text->createTextCursorByRange(part.start);
        cursor->gotoRange(position, true);
        return part.offset + int(cursor->getString().getLength());
    };
    const auto all = parts();
    if (all.size() == 1)
        return measure(all.front());
    const auto text = position->getText();
    uno::Reference<text::XTextRangeCompare> compare(text, uno::UNO_QUERY_THROW);
    for (const Part& part : all)
        if (part.text == text && compare->compareRegionStarts(part.start, position) >= 0
            && compare->compareRegionEnds(position, part.end) >= 0)
            return measure(part);
    return 0;
}

void LoStory::select(const uno::Reference<uno::XInterface>& range) const
{
    if (select_)
        select_(range);
}

} // namespace office::libreoffice
