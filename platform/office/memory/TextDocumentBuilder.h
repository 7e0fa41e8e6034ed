#pragma once

#include "MemoryShape.h"
#include "MemoryTextDocument.h"
#include "StoryBuilder.h"

#include <QString>
#include <memory>

namespace office::memory {

// Builds Word documents for tests: main text, notes, comments, floating
// shapes, sections with their headers and footers, header shapes.
class TextDocumentBuilder {
public:
    TextDocumentBuilder();

    // The file the document was opened from ("" for a new document).
    TextDocumentBuilder& fullName(const QString& fullName);
    TextDocumentBuilder& format(const QString& hostFilter);
    TextDocumentBuilder& text(const StoryBuilder& text);
    TextDocumentBuilder& text(const QString& text) { return this->text(StoryBuilder(text)); }
    TextDocumentBuilder& footnote(const StoryBuilder& text);
    TextDocumentBuilder& endnote(const StoryBuilder& text);
    TextDocumentBuilder& comment(const StoryBuilder& text);
    TextDocumentBuilder& shape(std::shared_ptr<MemoryShape> shape);
    // A new section; the header and footer calls below fill its parts.
    TextDocumentBuilder& section(bool differentFirstPage = false, bool oddAndEvenPages = false);
    TextDocumentBuilder& header(HeaderFooterIndex index, const StoryBuilder& text);
    TextDocumentBuilder& footer(HeaderFooterIndex index, const StoryBuilder& text);
    TextDocumentBuilder& headerShape(std::shared_ptr<MemoryShape> shape);
    TextDocumentBuilder& protect(int type);
    // Unsaved changes.
    TextDocumentBuilder& changed();
    std::shared_ptr<MemoryTextDocument> build();

private:
    std::shared_ptr<MemoryStory> story(const StoryBuilder& text, StoryType type) const;
    MemorySection& lastSection();

    std::shared_ptr<MemoryTextDocument> document_;
    bool changed_ = false;
};

} // namespace office::memory
