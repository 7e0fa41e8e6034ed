/*
 * Implements a section that owns three header stories and three footer stories, indexed 1 to 3 in
 * the order of the type tables. The header and footer wrappers are made fresh on each request.
 * Attaching and cloning reach all six stories.
 */
#include "MemorySection.h"

#include "office/OfficeError.h"

namespace office::memory {

namespace {

// Array position i holds the story type for index i + 1. The constructor and slot() depend on this
// order.
constexpr StoryType headerTypes[] = {StoryType::PrimaryHeader, StoryType::FirstPageHeader, StoryType::EvenPagesHeader};
constexpr StoryType footerTypes[] = {StoryType::PrimaryFooter, StoryType::FirstPageFooter, StoryType::EvenPagesFooter};

} // namespace

MemorySection::MemorySection(std::shared_ptr<MemoryShapes> headerShapes, bool differentFirstPage, bool oddAndEvenPages)
    : headerShapes_(std::move(headerShapes)), differentFirstPage_(differentFirstPage), oddAndEvenPages_(oddAndEvenPages)
{
    // Starts with six empty stories, each typed by its slot.
    for (std::size_t i = 0; i < 3; ++i) {
        headers_[i] = std::make_shared<MemoryStory>(headerTypes[i]);
        footers_[i] = std::make_shared<MemoryStory>(footerTypes[i]);
    }
}

// Maps index 1..3 to array slot 0..2. For example, index 2 becomes slot 1, and any value outside
// 1..3 throws.
std::size_t MemorySection::slot(HeaderFooterIndex index)
{
    const int i = int(index);
    if (i < 1 || i > 3)
        throw OfficeError(QStringLiteral("no header or footer %1").arg(i));
    return std::size_t(i - 1);
}

std::shared_ptr<HeaderFooter> MemorySection::Header(HeaderFooterIndex index)
{
    // Builds a new wrapper on every call over the story now in the slot, so a setHeader
    // replacement shows in later calls.
    return std::make_shared<MemoryHeaderFooter>(header(index), headerShapes_);
}

std::shared_ptr<HeaderFooter> MemorySection::Footer(HeaderFooterIndex index)
{
    // Footers get the same shared shapes collection that headers do.
    return std::make_shared<MemoryHeaderFooter>(footer(index), headerShapes_);
}

void MemorySection::attach(const std::shared_ptr<MemoryDocumentState>& state)
{
    for (std::size_t i = 0; i < 3; ++i) {
        headers_[i]->attach(state);
        footers_[i]->attach(state);
    }
}

// The caller passes the cloned document's shapes collection, so the copy shares it instead of this
// section's. The cloned stories are not attached until attach is called.
std::shared_ptr<MemorySection> MemorySection::clone(std::shared_ptr<MemoryShapes> headerShapes) const
{
    auto copy = std::make_shared<MemorySection>(std::move(headerShapes), differentFirstPage_, oddAndEvenPages_);
    for (std::size_t i = 0; i < 3; ++i) {
        copy->headers_[i] = headers_[i]->clone();
        copy->footers_[i] = footers_[i]->clone();
    }
    return copy;
}

} // namespace office::memory
