#pragma once

#include "MemoryDocumentCore.h"
#include "MemoryHeaderFooter.h"
#include "MemorySection.h"
#include "MemoryShape.h"
#include "MemoryStory.h"
#include "office/TextDocument.h"

#include <memory>
#include <vector>

namespace office::memory {

class MemoryInlinePicture;

// A Word document in memory; TextDocumentBuilder fills it.
class MemoryTextDocument : public MemoryDocument<TextDocument> {
public:
    MemoryTextDocument();

    int ProtectionType() const override { return protection_; }
    void Protect(int type) override;
    std::shared_ptr<Story> Content() override { return content_; }
    std::vector<std::shared_ptr<Story>> Footnotes() override { return {footnotes_.begin(), footnotes_.end()}; }
    std::vector<std::shared_ptr<Story>> Endnotes() override { return {endnotes_.begin(), endnotes_.end()}; }
    std::vector<std::shared_ptr<Story>> Comments() override;
    void WriteComments() override;
    std::vector<std::shared_ptr<Shape>> Shapes() override { return {shapes_.begin(), shapes_.end()}; }
    std::vector<std::shared_ptr<Section>> Sections() override { return {sections_.begin(), sections_.end()}; }
    std::vector<std::shared_ptr<InlinePicture>> InlineShapes() override;
    std::shared_ptr<InlinePicture> AddPicture(TextRange& at, const QString& pictureFile) override;

    std::shared_ptr<Document> cloneContent() const override;
    void attachStories() override;

private:
    friend class TextDocumentBuilder;

    int protection_ = NoProtection;
    std::shared_ptr<MemoryStory> content_ = std::make_shared<MemoryStory>(StoryType::MainText);
    std::vector<std::shared_ptr<MemoryStory>> footnotes_;
    std::vector<std::shared_ptr<MemoryStory>> endnotes_;
    std::vector<std::shared_ptr<MemoryStory>> comments_;
    // The comments as edited since the last WriteComments: handed out in
    // place of the document's own, which keep their text till then. Their
    // edits mark `editState_` unsaved, the document only once written.
    std::vector<std::shared_ptr<MemoryStory>> editedComments_;
    std::shared_ptr<MemoryDocumentState> editState_;
    MemoryShapes shapes_;
    std::shared_ptr<MemoryShapes> headerShapes_ = std::make_shared<MemoryShapes>();
    std::vector<std::shared_ptr<MemorySection>> sections_;
};

} // namespace office::memory
