/*
 * Declares the in-memory table, which gives out its cells as stories through the Table interface.
 * Cell forwards to the typed cell lookup, and attach and clone serve the document that owns the
 * table.
 */
#pragma once

#include "MemoryStory.h"
#include "office/Table.h"

#include <memory>
#include <vector>

namespace office::memory {

class MemoryTable : public Table {
public:
    MemoryTable(int rows, int columns);

    int Rows() const override { return rows_; }
    int Columns() const override { return columns_; }
    std::shared_ptr<Story> Cell(int row, int column) override { return cell(row, column); }

    std::shared_ptr<MemoryStory> cell(int row, int column) const;
    void attach(const std::shared_ptr<MemoryDocumentState>& state);
    std::shared_ptr<MemoryTable> clone() const;

private:
    int rows_;
    int columns_;
    // Cell (r, c) is at index (r - 1) * columns + c - 1.
    std::vector<std::shared_ptr<MemoryStory>> cells_; // rows * columns
};

} // namespace office::memory
