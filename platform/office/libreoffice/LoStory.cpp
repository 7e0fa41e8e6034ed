/*
 * Implements the story's lazily read positions and its edit bookkeeping. positions() reads
 * StoryPositions again when none are held or, in Writer, when the document's shared edit count has
 * moved since this story last saw it. replaced() and replacedByPicture() patch the held positions
 * and call edited(), which raises the revision, the edit count and the document's count. Text()
 * reads again unless a flat text's positions were just read and not yet handed out.
 */
#include "LoStory.h"

#include "LoTextRange.h"
#include "OfficeCalls.h"
#include "Uno.h"

#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <algorithm>
#include <map>
#include <utility>

namespace office::libreoffice {

using namespace css;

namespace {

// Edits made through the stories of each Writer document, so that a story
// whose positions were read before another story of its document (a picture's,
// a selection's) wrote reads them again.
unsigned& editsOf(const uno::Reference<frame::XModel>& writer)
{
    // Keyed by the model's raw pointer; the shown code never removes an entry.
    static std::map<const void*, unsigned> edits;
    return edits[writer.get()];
}

} // namespace

LoStory::LoStory(uno::Reference<text::XText> text, StoryType type, Selector select, FontName fontName,
                 uno::Reference<frame::XModel> writer)
    : text_(std::move(text)), type_(type), select_(std::move(select)), fontName_(fontName), writer_(std::move(writer))
{
}

LoStory::Selector LoStory::selectorFor(const uno::Reference<frame::XController>& controller)
try {
    return [controller](const uno::Reference<uno::XInterface>& item) {
        uno::Reference<view::XSelectionSupplier> selection(controller, uno::UNO_QUERY);
        if (selection.is())
            selection->select(uno::Any(item));
    };
} catch (...) { officeFailed(); }

const StoryPositions& LoStory::positions() const
try {
    // An equal count means no other story of the document has written since the last reading.
    if (!positions_ || (writer_.is() && editsOf(writer_) != seenEdits_)) {
        positions_.emplace(text_, writer_, flat_);
        seenEdits_ = writer_.is() ? editsOf(writer_) : 0;
        ++revision_;
        // A flat text's fresh reading is marked, so the next Text() takes it instead of reading
        // again.
        unseen_ = flat_;
    }
    return *positions_;
} catch (...) { officeFailed(); }

void LoStory::edited()
{
    ++revision_;
    ++edits_;
    unseen_ = false;
    if (writer_.is())
        seenEdits_ = ++editsOf(writer_);
}

QString LoStory::Text() const
try {
    // std::exchange clears the mark and reports it: a marked reading is kept, any other is dropped
    // and read again.
    if (!std::exchange(unseen_, false))
        positions_.reset();
    const QString text = positions().text();
    // A fresh reading inside positions() sets the mark again, and is cleared here because its text
    // is now handed out.
    unseen_ = false;
    return text;
} catch (...) { officeFailed(); }

std::shared_ptr<TextRange> LoStory::Range(int start, int end)
try {
    const int length = Length();
    const int from = std::clamp(start, 0, length);
    return std::make_shared<LoTextRange>(shared_from_this(), from, std::clamp(end, from, length));
} catch (...) { officeFailed(); }

void LoStory::replaced(std::size_t part, int start, int end, const QString& string)
try {
    // positions_ must be held: the range that made the edit has already read the positions.
    positions_->replaced(part, start, end, string);
    edited();
    lastEdit_ = Edit{part, start, end, revision_};
    // Only flat texts log changes, in rising revision order, which changesSince() relies on.
    if (flat_)
        changes_.push_back({start, end, int(string.size()), revision_});
} catch (...) { officeFailed(); }

std::span<const LoStory::Change> LoStory::changesSince(unsigned revision) const
{
    // upper_bound finds the first change above the given revision: with changes at revisions 3, 5
    // and 6, changesSince(5) gives only the one at 6.
    const auto first = std::ranges::upper_bound(changes_, revision, {}, &Change::revision);
    return {first, changes_.end()};
}

void LoStory::replacedByPicture(std::size_t part, int start, int end, const uno::Reference<text::XTextContent>& picture)
try {
    positions_->replacedByPicture(part, start, end, picture);
    edited();
} catch (...) { officeFailed(); }

void LoStory::select(const uno::Reference<uno::XInterface>& range) const
try {
    if (select_)
        select_(range);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
