/*
 * Declares the in-memory worksheet: a name, a protection flag, a sparse map of cell texts, and the
 * callback to its workbook that records the active cell.
 */
#pragma once

#include "MemoryCell.h"
#include "MemoryStory.h"
#include "office/Worksheet.h"

#include <functional>
#include <map>
#include <memory>

namespace office::memory {

class MemoryWorksheet : public Worksheet {
public:
    MemoryWorksheet(QString name, std::function<void(MemoryWorksheet&, int, int)> activate);

    QString Name() const override { return name_; }
    bool ProtectionMode() const override { return protected_; }
    void ProtectUserInterfaceOnly() override;
    bool UsedRangeEmpty() const override;
    std::vector<CellText> CellTexts() override;
    std::shared_ptr<office::Cell> Range(const QString& address) override;

    std::shared_ptr<MemoryCell> cell(int row, int column);
    void attach(const std::shared_ptr<MemoryDocumentState>& state);
    std::shared_ptr<MemoryWorksheet> clone(std::function<void(MemoryWorksheet&, int, int)> activate) const;

private:
    std::shared_ptr<MemoryStory> text(int row, int column);

    QString name_;
    // Called with this sheet and the activated row and column; the workbook supplies it so that
    // activation reaches the workbook.
    std::function<void(MemoryWorksheet&, int, int)> activate_;
    bool protected_ = false;
    // Sparse: only cells reached through cell or Range have an entry, and that entry may hold
    // empty text.
    std::map<std::pair<int, int>, std::shared_ptr<MemoryStory>> cells_; // by (row, column)
    // Null until attach; cells created before then are attached to a null state.
    std::shared_ptr<MemoryDocumentState> state_;
};

} // namespace office::memory
