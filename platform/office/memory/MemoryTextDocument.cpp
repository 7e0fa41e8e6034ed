/*
 * Implements the in-memory Word document: protection, comments that are copied and edited apart
 * until written back together, inline pictures, deep cloning, and attaching every story to the
 * document state. Comments must be fetched before WriteComments has anything to write.
 * cloneContent copies the stories without attaching them, and attachStories later ties them to the
 * state and resets the selection.
 */
#include "MemoryTextDocument.h"

#include "MemoryInlinePicture.h"
#include "MemoryTextRange.h"
#include "office/OfficeError.h"

#include <utility>

namespace office::memory {

MemoryTextDocument::MemoryTextDocument() : DocumentMembers(NormalView, WordBinaryFormat) {}

void MemoryTextDocument::Protect(int type)
{
    // Protecting a second time throws, so the protection type can be set only once through this
    // method.
    if (protection_ != NoProtection)
        throw OfficeError(QStringLiteral("the document is protected already"));
    protection_ = type;
    state()->saved = false;
}

std::vector<std::shared_ptr<Story>> MemoryTextDocument::Comments()
{
    // The first call after a write copies each comment and attaches the copies to a new edit
    // state, so their edits mark that state unsaved rather than the document. Later calls hand out
    // the same copies.
    if (!editState_) {
        editState_ = std::make_shared<MemoryDocumentState>();
        // The edit state shares the document's selection, so selecting inside a copied comment
        // still reaches the same selection.
        editState_->selection = state()->selection;
        for (const auto& comment : comments_) {
            editedComments_.push_back(comment->clone());
            editedComments_.back()->attach(editState_);
        }
    }
    return {editedComments_.begin(), editedComments_.end()};
}

void MemoryTextDocument::WriteComments()
{
    // Both members are cleared first, so each edit session ends here whether or not anything is
    // written.
    const auto edited = std::exchange(editState_, {});
    auto comments = std::exchange(editedComments_, {});
    // If the comments were never fetched, or the edit state still counts as saved, the copies are
    // dropped and the document's own comments stay.
    if (!edited || edited->saved)
        return;
    // The copies are moved onto the document's state before they replace the originals, so later
    // edits mark the document itself unsaved.
    for (const auto& comment : comments)
        comment->attach(state());
    comments_ = std::move(comments);
    state()->saved = false;
}

std::vector<std::shared_ptr<InlinePicture>> MemoryTextDocument::InlineShapes()
{
    const auto pictures = content_->pictures();
    return {pictures.begin(), pictures.end()};
}

std::shared_ptr<InlinePicture> MemoryTextDocument::AddPicture(TextRange& at, const QString& pictureFile)
{
    auto* range = dynamic_cast<MemoryTextRange*>(&at);
    // Ranges inside a comment are rejected first, with their own message, before the ownership
    // check runs.
    if (range && range->story().Type() == StoryType::Comments)
        throw OfficeError(QStringLiteral("a comment takes no pictures"));
    // A range in a story attached to a different state belongs to another document and is refused.
    if (!range || range->memoryStory()->state() != state())
        throw OfficeError(QStringLiteral("the range is not in this document"));
    auto picture = std::make_shared<MemoryInlinePicture>(pictureFile);
    // The picture replaces the text between the range's Start and End in the range's own story,
    // and the range's span is passed along with it.
    range->memoryStory()->replaceByPicture(range->Start(), range->End(), picture, range->span());
    return picture;
}

std::shared_ptr<Document> MemoryTextDocument::cloneContent() const
{
    auto copy = std::make_shared<MemoryTextDocument>();
    copyFileTo(*copy);
    copy->protection_ = protection_;
    copy->content_ = content_->clone();
    for (const auto& note : footnotes_)
        copy->footnotes_.push_back(note->clone());
    for (const auto& note : endnotes_)
        copy->endnotes_.push_back(note->clone());
    for (const auto& comment : comments_)
        copy->comments_.push_back(comment->clone());
    for (const auto& shape : shapes_)
        copy->shapes_.push_back(shape->clone());
    // Header shapes are copied into the copy's shared list before the sections are cloned, because
    // each cloned section is given that list.
    for (const auto& shape : *headerShapes_)
        copy->headerShapes_->push_back(shape->clone());
    for (const auto& section : sections_)
        copy->sections_.push_back(section->clone(copy->headerShapes_));
    return copy;
}

void MemoryTextDocument::attachStories()
{
    content_->attach(state());
    for (const auto* stories : {&footnotes_, &endnotes_, &comments_})
        for (const auto& story : *stories)
            story->attach(state());
    for (const auto* shapes : {&shapes_, headerShapes_.get()})
        for (const auto& shape : *shapes)
            shape->attach(state());
    for (const auto& section : sections_)
        section->attach(state());
    // Once every story is attached, the selection starts as an empty range at offset 0 of the main
    // text.
    window().memorySelection()->select(content_, 0, 0);
}

} // namespace office::memory
