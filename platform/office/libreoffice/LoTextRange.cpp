#include "LoTextRange.h"

#include "Uno.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/ParagraphVertAlign.hpp>

#include <algorithm>

namespace office::libreoffice {

using namespace css;

namespace {

// Windows colours are 0x00BBGGRR, the office's 0x00RRGGBB.
std::uint32_t swapRedBlue(std::uint32_t color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

} // namespace

LoTextRange::LoTextRange(std::shared_ptr<LoStory> story, const uno::Reference<text::XTextRange>& over)
    : story_(std::move(story)), cursor_(over->getText()->createTextCursorByRange(over))
{
}

LoTextRange::LoTextRange(std::shared_ptr<LoStory> story, int start, int end) : story_(std::move(story))
{
    place(start, end);
}

void LoTextRange::placed(const Span& span) const
{
    span_ = span;
    known_ = story_->revision();
}

const LoTextRange::Span& LoTextRange::span() const
{
    const auto& positions = story_->positions();
    if (known_ == story_->revision())
        return span_;
    const auto start = positions.locate(cursor_->getStart());
    const auto end = positions.locate(cursor_->getEnd());
    placed({start.part, start.offset, end.part == start.part ? end.offset : positions.part(start.part).length()});
    return span_;
}

void LoTextRange::place(int start, int end)
{
    const auto& positions = story_->positions();
    const auto at = positions.placeOf(start);
    const auto& part = positions.part(at.part);
    const int to = std::clamp(end - part.offset, at.offset, part.length());
    cursor_ = positions.cursorOver(at, to);
    placed({at.part, at.offset, to});
}

void LoTextRange::SetRange(int start, int end)
{
    place(start, end);
}

int LoTextRange::Start() const
{
    const Span& at = span();
    return story_->positions().part(at.part).offset + at.start;
}

int LoTextRange::End() const
{
    const Span& at = span();
    return story_->positions().part(at.part).offset + at.end;
}

// Within its part the cursor moves by the count; a move out of it places the
// range anew.
void LoTextRange::Move(int count)
{
    const Span at = span();
    const auto& positions = story_->positions();
    const auto& part = positions.part(at.part);
    const int from = count >= 0 ? at.end : at.start;
    const int to = from + count;
    if (to < 0 || to > part.length()) {
        place(part.offset + to, part.offset + to);
        return;
    }
    if (count >= 0)
        cursor_->collapseToEnd();
    else
        cursor_->collapseToStart();
    positions.move(cursor_, {at.part, from}, to, false);
    placed({at.part, to, to});
}

void LoTextRange::MoveEnd(int count)
{
    const Span at = span();
    const auto& positions = story_->positions();
    const auto& part = positions.part(at.part);
    const int end = at.end + count;
    if (end < 0 || end > part.length()) {
        place(part.offset + std::min(at.start, end), part.offset + end);
        return;
    }
    cursor_->collapseToStart();
    const int start = std::min(at.start, end);
    positions.move(cursor_, {at.part, at.start}, start, false);
    positions.move(cursor_, {at.part, start}, end, true);
    placed({at.part, start, end});
}

QString LoTextRange::Text() const
{
    return toQString(cursor_->getString());
}

void LoTextRange::SetText(const QString& text)
{
    const Span at = span();
    // setString leaves the cursor over the new text.
    cursor_->setString(toOUString(text));
    story_->replaced(at.part, at.start, at.end, text);
    placed({at.part, at.start, at.start + int(text.size())});
}

void LoTextRange::replaceBy(const uno::Reference<text::XTextContent>& content)
{
    const Span at = span();
    cursor_->getText()->insertTextContent(uno::Reference<text::XTextRange>(cursor_, uno::UNO_QUERY_THROW), content, true);
    story_->replacedByPicture(at.part, at.start, at.end, content);
    const auto anchor = content->getAnchor();
    cursor_ = anchor->getText()->createTextCursorByRange(anchor);
    cursor_->goRight(1, true);
    placed({at.part, at.start, at.start + 1});
}

// A property the object lacks (cells and shapes have no hidden text) reads
// as its default.
template <class T> T read(const uno::Reference<beans::XPropertySet>& properties, const char* name, T fallback)
{
    try {
        properties->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= fallback;
    } catch (const uno::Exception&) {
    }
    return fallback;
}

CharFormat LoTextRange::Format() const
{
    auto probe = cursor_->getText()->createTextCursor();
    probe->gotoRange(cursor_->getStart(), false);
    if (cursor_->isCollapsed()) {
        if (!probe->goLeft(1, true))
            probe->goRight(1, true);
    } else {
        probe->goRight(1, true);
    }
    uno::Reference<beans::XPropertySet> properties(probe, uno::UNO_QUERY_THROW);
    CharFormat format;
    const char* fontName = story_->fontName() == LoStory::FontName::Western ? "CharFontName" : "CharFontNameAsian";
    format.fontName = toQString(read(properties, fontName, rtl::OUString()));
    format.size = read(properties, "CharHeightAsian", 12.0f);
    format.bold = read(properties, "CharWeightAsian", float(awt::FontWeight::NORMAL)) > awt::FontWeight::NORMAL;
    format.italic = read(properties, "CharPostureAsian", awt::FontSlant_NONE) != awt::FontSlant_NONE;
    format.underline = read(properties, "CharUnderline", sal_Int16(awt::FontUnderline::NONE)) != awt::FontUnderline::NONE;
    format.strikeOut = read(properties, "CharStrikeout", sal_Int16(awt::FontStrikeout::NONE)) != awt::FontStrikeout::NONE;
    format.hidden = read(properties, "CharHidden", false);
    const sal_Int32 color = read(properties, "CharColor", sal_Int32(0));
    format.color = color < 0 ? 0 : swapRedBlue(std::uint32_t(color));
    return format;
}

void LoTextRange::SetFormat(const CharFormat& format)
{
    uno::Reference<beans::XPropertySet> properties(cursor_, uno::UNO_QUERY_THROW);
    SetFontName(format.fontName);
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
}

void LoTextRange::SetFontName(const QString& name)
{
    // The Western name too: a run keeps its font in Calc only with both set.
    uno::Reference<beans::XPropertySet> properties(cursor_, uno::UNO_QUERY_THROW);
    for (const char* property : {"CharFontName", "CharFontNameAsian", "CharFontNameComplex"})
        properties->setPropertyValue(rtl::OUString::createFromAscii(property), uno::Any(toOUString(name)));
}

void LoTextRange::SetBaselineCentred()
{
    uno::Reference<beans::XPropertySet> properties(cursor_, uno::UNO_QUERY_THROW);
    properties->setPropertyValue("ParaVertAlignment", uno::Any(sal_Int16(text::ParagraphVertAlign::CENTER)));
}

void LoTextRange::Select()
{
    story_->select(uno::Reference<uno::XInterface>(cursor_, uno::UNO_QUERY));
}

} // namespace office::libreoffice
