/*
 * Implements an inline picture that lives as one placeholder character in a story. Every operation
 * first checks that the picture still stands in a living story. Changes then mark the document
 * unsaved through that story's state.
 */
#include "MemoryInlinePicture.h"

#include "MemoryStory.h"
#include "office/OfficeError.h"

namespace office::memory {

MemoryInlinePicture::MemoryInlinePicture(QString file, QString alternativeText)
    : file_(std::move(file)), alternativeText_(std::move(alternativeText))
{
}

// Both checks are needed. After Delete, the story is still alive but positionOf returns -1, so any
// further use throws.
std::shared_ptr<MemoryStory> MemoryInlinePicture::story() const
{
    auto story = story_.lock();
    if (!story || story->positionOf(*this) < 0)
        throw OfficeError(QStringLiteral("the picture is no longer in the document"));
    return story;
}

void MemoryInlinePicture::SetAlternativeText(const QString& text)
{
    // Checks the placement before changing anything, so a detached picture stays unchanged when
    // this throws.
    auto owner = story();
    alternativeText_ = text;
    // Stories that are not yet attached to a document have no state, and then nothing is marked.
    if (auto state = owner->state())
        state->saved = false;
}

void MemoryInlinePicture::SetName(const QString& name)
{
    auto owner = story();
    name_ = name;
    if (auto state = owner->state())
        state->saved = false;
}

std::shared_ptr<TextRange> MemoryInlinePicture::Range()
{
    auto owner = story();
    const int at = owner->positionOf(*this);
    // One character wide, covering the picture's placeholder. At position 4, for example, the
    // range is [4, 5).
    return owner->Range(at, at + 1);
}

void MemoryInlinePicture::Delete()
{
    auto owner = story();
    const int at = owner->positionOf(*this);
    // The span is local and only receives the (empty) result of the edit.
    MemoryStory::Span span{at, at + 1};
    // Replacing the one placeholder with empty text removes the picture from the story's
    // characters.
    owner->replace(at, at + 1, {}, span);
}

std::shared_ptr<MemoryInlinePicture> MemoryInlinePicture::clone() const
{
    // The copy has no story until the caller places it.
    auto copy = std::make_shared<MemoryInlinePicture>(file_, alternativeText_);
    copy->name_ = name_;
    return copy;
}

} // namespace office::memory
