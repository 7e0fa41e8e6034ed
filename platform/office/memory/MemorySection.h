/*
 * Declares a document section with fixed header and footer stories, flags for a different first
 * page and for odd and even pages, and the document-wide shapes collection that it hands to every
 * header and footer.
 */
#pragma once

#include "MemoryHeaderFooter.h"
#include "office/Section.h"

#include <array>
#include <memory>

namespace office::memory {

// A section with its six header and footer stories; the shapes of all
// headers and footers are the document's one collection.
class MemorySection : public Section {
public:
    MemorySection(std::shared_ptr<MemoryShapes> headerShapes, bool differentFirstPage, bool oddAndEvenPages);

    std::shared_ptr<HeaderFooter> Header(HeaderFooterIndex index) override;
    std::shared_ptr<HeaderFooter> Footer(HeaderFooterIndex index) override;
    bool DifferentFirstPageHeaderFooter() const override { return differentFirstPage_; }
    bool OddAndEvenPagesHeaderFooter() const override { return oddAndEvenPages_; }

    // Throws for an index outside 1..3, through slot().
    std::shared_ptr<MemoryStory> header(HeaderFooterIndex index) const { return headers_[slot(index)]; }
    std::shared_ptr<MemoryStory> footer(HeaderFooterIndex index) const { return footers_[slot(index)]; }
    // Replaces the story in that slot. The new story is not attached here, so the caller must
    // still attach state.
    void setHeader(HeaderFooterIndex index, std::shared_ptr<MemoryStory> story) { headers_[slot(index)] = std::move(story); }
    void setFooter(HeaderFooterIndex index, std::shared_ptr<MemoryStory> story) { footers_[slot(index)] = std::move(story); }
    void attach(const std::shared_ptr<MemoryDocumentState>& state);
    std::shared_ptr<MemorySection> clone(std::shared_ptr<MemoryShapes> headerShapes) const;

private:
    static std::size_t slot(HeaderFooterIndex index);

    // The one collection shared by the whole document, not per section.
    std::shared_ptr<MemoryShapes> headerShapes_;
    bool differentFirstPage_;
    bool oddAndEvenPages_;
    // Slots 0..2 hold indexes 1..3.
    std::array<std::shared_ptr<MemoryStory>, 3> headers_;
    std::array<std::shared_ptr<MemoryStory>, 3> footers_;
};

} // namespace office::memory
