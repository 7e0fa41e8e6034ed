#pragma once

#include "LoStory.h"
#include "office/Story.h"

#include <functional>
#include <memory>

namespace office::libreoffice {

// A header or footer that is off: it reads as empty, and leaves the page
// style as it is until something is written into it, which turns it on
// (`turnOn` does that and gives the text it then has).
class LoUnwrittenStory : public Story, public std::enable_shared_from_this<LoUnwrittenStory> {
public:
    using TurnOn = std::function<std::shared_ptr<LoStory>()>;

    LoUnwrittenStory(StoryType type, TurnOn turnOn);

    StoryType Type() const override { return type_; }
    QString Text() const override;
    int Length() const override;
    std::shared_ptr<TextRange> Range(int start, int end) override;

    // The text turned on, for a write.
    LoStory& written();

private:
    StoryType type_;
    TurnOn turnOn_;
    std::shared_ptr<LoStory> on_;
};

} // namespace office::libreoffice
