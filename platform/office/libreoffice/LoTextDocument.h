/*
 * Declares the Writer-backed text document. All of its stories, notes, shapes, sections and
 * pictures share one selector, and it keeps the comment stories it hands out until WriteComments
 * writes their edits back.
 */
#pragma once

#include "LoDocumentCore.h"
#include "LoCommentStory.h"
#include "LoStory.h"
#include "office/TextDocument.h"

namespace office::libreoffice {

// A Writer document as a Word document.
class LoTextDocument : public LoDocument<TextDocument> {
public:
    LoTextDocument(css::uno::Reference<css::uno::XComponentContext> context, css::uno::Reference<css::frame::XModel> model,
                   bool bridged);

    int ProtectionType() const override;
    void Protect(int type) override;
    std::shared_ptr<Story> Content() override;
    std::vector<std::shared_ptr<Story>> Footnotes() override;
    std::vector<std::shared_ptr<Story>> Endnotes() override;
    std::vector<std::shared_ptr<Story>> Comments() override;
    void WriteComments() override;
    std::vector<std::shared_ptr<Shape>> Shapes() override;
    std::vector<std::shared_ptr<Section>> Sections() override;
    std::vector<std::shared_ptr<InlinePicture>> InlineShapes() override;
    std::shared_ptr<InlinePicture> AddPicture(TextRange& at, const QString& pictureFile) override;

private:
    // Shared by Footnotes and Endnotes: wraps each indexed note as a story of the given type.
    std::vector<std::shared_ptr<Story>> notes(const css::uno::Reference<css::uno::XInterface>& collection, StoryType type);

    // Taken from the model's controller at construction and passed to every object this document
    // creates.
    LoStory::Selector select_;
    // The comments handed out since the last WriteComments, with their edits.
    std::vector<std::shared_ptr<LoCommentStory>> comments_;
};

} // namespace office::libreoffice
