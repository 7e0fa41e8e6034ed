#include "LoCommentStory.h"

#include "LoCommentRange.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/RangeFollow.h"

#include <algorithm>

namespace office::libreoffice {

using namespace css;

namespace {

constexpr char contentProperty[] = "Content";

} // namespace

LoCommentStory::LoCommentStory(uno::Reference<beans::XPropertySet> field) : field_(std::move(field))
{
    rtl::OUString content;
    field_->getPropertyValue(contentProperty) >>= content;
    text_ = toQString(content);
}

std::shared_ptr<TextRange> LoCommentStory::Range(int start, int end)
{
    start = clamp(start);
    return std::make_shared<LoCommentRange>(shared_from_this(), watch(start, std::max(start, clamp(end))));
}

std::shared_ptr<LoCommentStory::Span> LoCommentStory::watch(int start, int end)
{
    std::erase_if(spans_, [](const std::weak_ptr<Span>& span) { return span.expired(); });
    auto span = std::make_shared<Span>(Span{start, end});
    spans_.push_back(span);
    return span;
}

void LoCommentStory::replace(Span& edited, const QString& text)
try {
    const int start = clamp(edited.start);
    const int end = std::max(start, clamp(edited.end));
    QString written = text_;
    written.replace(start, end - start, text);
    field_->setPropertyValue(contentProperty, uno::Any(toOUString(written)));
    text_ = written;
    const int length = int(text.size());
    followEdit(spans_, edited, start, end, length);
    edited.start = start;
    edited.end = start + length;
} catch (...) { officeFailed(); }

int LoCommentStory::clamp(int position) const
{
    return std::clamp(position, 0, Length());
}

} // namespace office::libreoffice
