#include "LoInlinePicture.h"

#include "LoTextRange.h"
#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>

namespace office::libreoffice {

using namespace css;

LoInlinePicture::LoInlinePicture(uno::Reference<text::XTextContent> picture, LoStory::Selector select)
    : picture_(std::move(picture)), select_(std::move(select))
{
}

QString LoInlinePicture::AlternativeText() const
{
    rtl::OUString text;
    uno::Reference<beans::XPropertySet>(picture_, uno::UNO_QUERY_THROW)->getPropertyValue("Description") >>= text;
    return toQString(text);
}

void LoInlinePicture::SetAlternativeText(const QString& text)
{
    uno::Reference<beans::XPropertySet>(picture_, uno::UNO_QUERY_THROW)->setPropertyValue("Description", uno::Any(toOUString(text)));
}

std::shared_ptr<TextRange> LoInlinePicture::Range()
{
    auto anchor = picture_->getAnchor();
    auto story = std::make_shared<LoStory>(anchor->getText(), StoryType::MainText, select_);
    return std::make_shared<LoTextRange>(story, anchor);
}

void LoInlinePicture::Delete()
{
    picture_->dispose();
}

} // namespace office::libreoffice
