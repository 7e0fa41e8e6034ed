/*
 * Fills a Word document for tests by writing its private members: main text, notes, comments,
 * floating and header shapes, and sections with their headers and footers. Each story builder is
 * cloned and given the type of the place it goes to. Header and footer calls go to the last
 * section. build adds a default section if there is none, attaches every story to the document
 * state and sets the saved flag from changed.
 */
#include "TextDocumentBuilder.h"

namespace office::memory {

TextDocumentBuilder::TextDocumentBuilder() : document_(std::make_shared<MemoryTextDocument>()) {}

std::shared_ptr<MemoryStory> TextDocumentBuilder::story(const StoryBuilder& text, StoryType type) const
{
    auto story = text.build();
    // The type decides how the document treats the story; for example, AddPicture refuses ranges
    // in a Comments story.
    story->setType(type);
    return story;
}

TextDocumentBuilder& TextDocumentBuilder::fullName(const QString& fullName)
{
    document_->setFullName(fullName);
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::format(const QString& hostFilter)
{
    document_->setFormat(hostFilter);
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::text(const StoryBuilder& text)
{
    document_->content_ = story(text, StoryType::MainText);
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::footnote(const StoryBuilder& text)
{
    document_->footnotes_.push_back(story(text, StoryType::Footnotes));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::endnote(const StoryBuilder& text)
{
    document_->endnotes_.push_back(story(text, StoryType::Endnotes));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::comment(const StoryBuilder& text)
{
    document_->comments_.push_back(story(text, StoryType::Comments));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::shape(std::shared_ptr<MemoryShape> shape)
{
    document_->shapes_.push_back(std::move(shape));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::section(bool differentFirstPage, bool oddAndEvenPages)
{
    document_->sections_.push_back(
        std::make_shared<MemorySection>(document_->headerShapes_, differentFirstPage, oddAndEvenPages));
    return *this;
}

MemorySection& TextDocumentBuilder::lastSection()
{
    // A header or footer call made before any section first creates a default section.
    if (document_->sections_.empty())
        section();
    return *document_->sections_.back();
}

TextDocumentBuilder& TextDocumentBuilder::header(HeaderFooterIndex index, const StoryBuilder& text)
{
    const StoryType types[] = {StoryType::PrimaryHeader, StoryType::FirstPageHeader, StoryType::EvenPagesHeader};
    // The index is used as 1-based: index 1 picks the first type and 3 the third.
    lastSection().setHeader(index, story(text, types[int(index) - 1]));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::footer(HeaderFooterIndex index, const StoryBuilder& text)
{
    const StoryType types[] = {StoryType::PrimaryFooter, StoryType::FirstPageFooter, StoryType::EvenPagesFooter};
    lastSection().setFooter(index, story(text, types[int(index) - 1]));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::headerShape(std::shared_ptr<MemoryShape> shape)
{
    document_->headerShapes_->push_back(std::move(shape));
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::protect(int type)
{
    // Sets protection directly, skipping Protect's once-only check and leaving the saved flag
    // unchanged.
    document_->protection_ = type;
    return *this;
}

TextDocumentBuilder& TextDocumentBuilder::changed()
{
    changed_ = true;
    return *this;
}

std::shared_ptr<MemoryTextDocument> TextDocumentBuilder::build()
{
    if (document_->sections_.empty())
        section();
    // Stories are attached only here, so they are tied to the document state only once build runs.
    document_->attachStories();
    document_->setSaved(!changed_);
    return document_;
}

} // namespace office::memory
