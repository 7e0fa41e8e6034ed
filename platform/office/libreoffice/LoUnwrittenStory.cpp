#include "LoUnwrittenStory.h"

#include "LoUnwrittenRange.h"

namespace office::libreoffice {

LoUnwrittenStory::LoUnwrittenStory(StoryType type, TurnOn turnOn) : type_(type), turnOn_(std::move(turnOn))
{
}

QString LoUnwrittenStory::Text() const
{
    return on_ ? on_->Text() : QString();
}

int LoUnwrittenStory::Length() const
{
    return on_ ? on_->Length() : 0;
}

std::shared_ptr<TextRange> LoUnwrittenStory::Range(int start, int end)
{
    if (on_)
        return on_->Range(start, end);
    return std::make_shared<LoUnwrittenRange>(shared_from_this());
}

LoStory& LoUnwrittenStory::written()
{
    if (!on_)
        on_ = turnOn_();
    return *on_;
}

} // namespace office::libreoffice
