#include "LoStory.h"

#include "LoTextRange.h"
#include "Uno.h"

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

QString LoStory::Text() const
{
    return toQString(text_->getString());
}

std::shared_ptr<TextRange> LoStory::Range(int start, int end)
{
    const int length = Length();
    const int from = std::clamp(start, 0, length);
    return std::make_shared<LoTextRange>(shared_from_this(), from, std::clamp(end, from, length));
}

void LoStory::select(const uno::Reference<uno::XInterface>& range) const
{
    if (select_)
        select_(range);
}

} // namespace office::libreoffice
