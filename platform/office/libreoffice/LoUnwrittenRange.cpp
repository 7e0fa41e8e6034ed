/*
 * Puts off turning the header or footer on until a write: SetRange and Select do nothing while no
 * real range exists, and real() asks the story for its written text once, then keeps and reuses
 * that range.
 */
#include "LoUnwrittenRange.h"

#include "LoUnwrittenStory.h"
#include "OfficeCalls.h"

namespace office::libreoffice {

LoUnwrittenRange::LoUnwrittenRange(std::shared_ptr<LoUnwrittenStory> story) : story_(std::move(story))
{
}

Story& LoUnwrittenRange::story()
{
    return *story_;
}

void LoUnwrittenRange::SetRange(int start, int end)
try {
    if (real_)
        real_->SetRange(start, end);
} catch (...) { officeFailed(); }

void LoUnwrittenRange::Select()
try {
    if (real_)
        real_->Select();
} catch (...) { officeFailed(); }

TextRange& LoUnwrittenRange::real()
try {
    if (!real_)
        real_ = story_->written().Range(0, 0);
    return *real_;
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
