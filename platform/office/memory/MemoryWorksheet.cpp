/*
 * Implements an in-memory worksheet whose cells are created on first access and kept as text
 * stories keyed by row and column. Each cell object handed out is new but shares its text story.
 * Activating a cell calls back to the owning workbook through the stored function.
 */
#include "MemoryWorksheet.h"

#include "office/OfficeError.h"

namespace office::memory {

MemoryWorksheet::MemoryWorksheet(QString name, std::function<void(MemoryWorksheet&, int, int)> activate)
    : name_(std::move(name)), activate_(std::move(activate))
{
}

void MemoryWorksheet::ProtectUserInterfaceOnly()
{
    // Marks the sheet unsaved only when it is attached to a document state.
    protected_ = true;
    if (state_)
        state_->saved = false;
}

bool MemoryWorksheet::UsedRangeEmpty() const
{
    // Cells that were only looked up still exist with empty text, so emptiness is judged by text
    // length, not by whether the map is empty.
    for (const auto& [place, text] : cells_)
        if (text->Length() > 0)
            return false;
    return true;
}

std::vector<CellText> MemoryWorksheet::CellTexts()
{
    std::vector<CellText> texts;
    // Returns only non-empty cells, in row-then-column order, because the map sorts its keys that
    // way.
    for (const auto& [place, text] : cells_) {
        if (text->Length() > 0)
            texts.push_back({place.first, place.second, text->Text()});
    }
    return texts;
}

std::shared_ptr<office::Cell> MemoryWorksheet::Range(const QString& address)
{
    const auto [row, column] = parseCellAddress(address);
    // A row of 0 from parseCellAddress is treated as an address that cannot be read.
    if (row == 0)
        throw OfficeError(QStringLiteral("bad cell address %1").arg(address));
    return cell(row, column);
}

std::shared_ptr<MemoryStory> MemoryWorksheet::text(int row, int column)
{
    // operator[] inserts an empty slot on first access. The story is then created and attached to
    // the current state, which is still null before attach.
    auto& text = cells_[{row, column}];
    if (!text) {
        text = std::make_shared<MemoryStory>();
        text->attach(state_);
    }
    return text;
}

std::shared_ptr<MemoryCell> MemoryWorksheet::cell(int row, int column)
{
    // The lambda captures this, so activating the cell goes through this sheet's callback with the
    // sheet itself.
    return std::make_shared<MemoryCell>(row, column, text(row, column),
                                        [this](int r, int c) { activate_(*this, r, c); });
}

void MemoryWorksheet::attach(const std::shared_ptr<MemoryDocumentState>& state)
{
    state_ = state;
    for (const auto& [place, text] : cells_)
        text->attach(state);
}

std::shared_ptr<MemoryWorksheet> MemoryWorksheet::clone(std::function<void(MemoryWorksheet&, int, int)> activate) const
{
    auto copy = std::make_shared<MemoryWorksheet>(name_, std::move(activate));
    copy->protected_ = protected_;
    for (const auto& [place, text] : cells_)
        copy->cells_[place] = text->clone();
    return copy;
}

} // namespace office::memory
