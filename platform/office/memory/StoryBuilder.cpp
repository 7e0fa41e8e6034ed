/*
 * Appends runs of text, hidden text and pictures to one story. Each run uses the builder's base
 * format unless it supplies its own, and build hands out a clone of the story.
 */
#include "StoryBuilder.h"

#include "MemoryInlinePicture.h"

namespace office::memory {

StoryBuilder::StoryBuilder(const QString& text, CharFormat format)
    : format_(std::move(format)), story_(std::make_shared<MemoryStory>(StoryType::Other, format_))
{
    story_->append(text, format_);
}

StoryBuilder& StoryBuilder::run(const QString& text, const CharFormat& format)
{
    story_->append(text, format);
    return *this;
}

StoryBuilder& StoryBuilder::hidden(const QString& text)
{
    CharFormat format = format_;
    // A hidden run copies the base format and changes only the hidden flag.
    format.hidden = true;
    story_->append(text, format);
    return *this;
}

StoryBuilder& StoryBuilder::picture(const QString& file, const QString& alternativeText)
{
    story_->appendPicture(std::make_shared<MemoryInlinePicture>(file, alternativeText), format_);
    return *this;
}

std::shared_ptr<MemoryStory> StoryBuilder::build() const
{
    // Returns a new clone each time, so documents built from one builder never share a story.
    return story_->clone();
}

} // namespace office::memory
