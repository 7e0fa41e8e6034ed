#include "LoUnwrittenRange.h"

#include "LoUnwrittenStory.h"

namespace office::libreoffice {

LoUnwrittenRange::LoUnwrittenRange(std::shared_ptr<LoUnwrittenStory> story) : story_(std::move(story))
{
}

Story& LoUnwrittenRange::story()
{
    return *story_;
}

void LoUnwrittenRange::SetRange(int start, int end)
{
    if (real_)
        real_->SetRange(start, end);
}

void LoUnwrittenRange::Select()
{
    if (real_)
        real_->Select();
}

TextRange& LoUnwrittenRange::real()
{
    if (!real_)
        real_ = story_->written().Range(0, 0);
    return *real_;
}

} // namespace office::libreoffice
