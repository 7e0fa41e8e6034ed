/*
 * Builds a story marked flat, so its positions are read in one call, and hands out LoFlatRange
 * ranges clamped to the text.
 */
#include "LoFlatStory.h"

#include "LoFlatRange.h"
#include "OfficeCalls.h"

#include <algorithm>

namespace office::libreoffice {

using namespace css;

LoFlatStory::LoFlatStory(uno::Reference<text::XText> text, StoryType type, Selector select, FontName fontName)
    : LoStory(std::move(text), type, std::move(select), fontName)
{
    flat_ = true;
}

std::shared_ptr<TextRange> LoFlatStory::Range(int start, int end)
try {
    const int length = Length();
    // Clamping keeps 0 <= from <= end <= length: with length 5, Range(-2, 9) gives [0, 5) and
    // Range(4, 2) gives [4, 4).
    const int from = std::clamp(start, 0, length);
    return std::make_shared<LoFlatRange>(shared_from_this(), from, std::clamp(end, from, length));
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
