/*
 * Holds a grid of rows by columns text cells in memory, each its own MemoryStory, stored row after
 * row in one vector. cell looks a cell up by its 1-based position, attach ties every cell to a
 * document state, and clone copies every cell into a new table.
 */
#include "MemoryTable.h"

#include "office/OfficeError.h"

namespace office::memory {

MemoryTable::MemoryTable(int rows, int columns) : rows_(rows), columns_(columns)
{
    for (int i = 0; i < rows * columns; ++i)
        cells_.push_back(std::make_shared<MemoryStory>());
}

std::shared_ptr<MemoryStory> MemoryTable::cell(int row, int column) const
{
    // Positions outside 1..rows or 1..columns throw an OfficeError rather than reading past the
    // end of the vector.
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        throw OfficeError(QStringLiteral("no table cell (%1, %2)").arg(row).arg(column));
    // Converts the 1-based position to a row-major index: in a 3-column table, cell (2, 1) is at
    // (2 - 1) * 3 + 1 - 1 = 3.
    return cells_[(row - 1) * columns_ + column - 1];
}

void MemoryTable::attach(const std::shared_ptr<MemoryDocumentState>& state)
{
    for (const auto& cell : cells_)
        cell->attach(state);
}

std::shared_ptr<MemoryTable> MemoryTable::clone() const
{
    auto copy = std::make_shared<MemoryTable>(rows_, columns_);
    for (std::size_t i = 0; i < cells_.size(); ++i)
        copy->cells_[i] = cells_[i]->clone();
    return copy;
}

} // namespace office::memory
