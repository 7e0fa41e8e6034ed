#include "LoCommentStory.h"

#include "OfficeCalls.h"

namespace office::libreoffice {

using namespace css;

std::shared_ptr<LoCommentStory> LoCommentStory::of(const uno::Reference<beans::XPropertySet>& comment, Selector select,
                                                   uno::Reference<frame::XModel> writer)
{
    uno::Reference<text::XText> text(comment->getPropertyValue("TextRange"), uno::UNO_QUERY);
    if (!text.is())
        return nullptr;
    rtl::OUString content;
    comment->getPropertyValue("Content") >>= content;
    const bool plain = !content.isEmpty() && text->getString().isEmpty();
    if (plain) // an empty write makes the text object take up the comment's text
        text->insertString(text->getStart(), rtl::OUString(), false);
    return std::make_shared<LoCommentStory>(comment, text, plain, std::move(select), std::move(writer));
}

LoCommentStory::LoCommentStory(uno::Reference<beans::XPropertySet> comment, uno::Reference<text::XText> text, bool plain,
                               Selector select, uno::Reference<frame::XModel> writer)
    : LoStory(std::move(text), StoryType::Comments, std::move(select), FontName::Asian, std::move(writer)),
      comment_(std::move(comment)), plain_(plain)
{
}

void LoCommentStory::edited()
{
    LoStory::edited();
    if (plain_)
        officeCalls("writing a comment", [&] { comment_->setPropertyValue("Content", uno::Any(text()->getString())); });
}

} // namespace office::libreoffice
