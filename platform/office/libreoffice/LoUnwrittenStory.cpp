/*
 * Reads as empty until written() calls turnOn_ once and keeps the story it returns; from then on
 * every read and every Range call goes to that story.
 */
#include "LoUnwrittenStory.h"

#include "LoUnwrittenRange.h"
#include "OfficeCalls.h"

namespace office::libreoffice {

LoUnwrittenStory::LoUnwrittenStory(StoryType type, TurnOn turnOn) : type_(type), turnOn_(std::move(turnOn))
{
}

QString LoUnwrittenStory::Text() const
try {
    return on_ ? on_->Text() : QString();
} catch (...) { officeFailed(); }

int LoUnwrittenStory::Length() const
try {
    return on_ ? on_->Length() : 0;
} catch (...) { officeFailed(); }

std::shared_ptr<TextRange> LoUnwrittenStory::Range(int start, int end)
try {
    if (on_)
        return on_->Range(start, end);
    // While the story is off, each call makes a new placeholder range that shares this story, so
    // the story must be owned by a shared_ptr for shared_from_this to work.
    return std::make_shared<LoUnwrittenRange>(shared_from_this());
} catch (...) { officeFailed(); }

LoStory& LoUnwrittenStory::written()
try {
    // turnOn_ runs only while on_ is null; if it throws, on_ stays null and the next write tries
    // again.
    if (!on_)
        on_ = turnOn_();
    return *on_;
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
