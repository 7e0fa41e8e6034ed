/*
 * A spreadsheet cell held in memory. It keeps its row and column, holds its text as a shared
 * story, and passes activation back to its owner through a callback.
 */
#pragma once

#include "MemoryStory.h"
#include "office/Cell.h"
#include "office/CellAddress.h"

#include <functional>
#include <memory>

namespace office::memory {

class MemoryCell : public Cell {
public:
    MemoryCell(int row, int column, std::shared_ptr<MemoryStory> text, std::function<void(int, int)> activate);

    QString Address() const override { return cellAddress(row_, column_); }
    QString Value() const override { return text_->Text(); }
    void SetValue(const QString& text) override;
    // Returns the very story the cell keeps, so edits made through it change Value.
    std::shared_ptr<Story> Characters() override { return text_; }
    void Replace(const QString& what, const QString& replacement) override;
    // Only calls back with this cell's row and column; what activation means is up to whoever
    // passed the callback.
    void Activate() override { activate_(row_, column_); }

private:
    int row_;
    int column_;
    std::shared_ptr<MemoryStory> text_;
    std::function<void(int, int)> activate_;
};

} // namespace office::memory
