/*
 * Declares the in-memory workbook, which keeps its sheets in order and records the active cell as
 * a sheet index plus a 1-based row and column.
 */
#pragma once

#include "MemoryDocumentCore.h"
#include "MemoryWorksheet.h"
#include "office/Workbook.h"

#include <memory>
#include <vector>

namespace office::memory {

// An Excel workbook in memory; WorkbookBuilder fills it.
class MemoryWorkbook : public MemoryDocument<Workbook> {
public:
    MemoryWorkbook();

    std::vector<std::shared_ptr<Worksheet>> Worksheets() override { return {sheets_.begin(), sheets_.end()}; }
    std::shared_ptr<Worksheet> Sheet(const QString& name) override;
    std::shared_ptr<Worksheet> ActiveSheet() override;
    std::shared_ptr<Cell> ActiveCell() override;

    std::shared_ptr<MemoryWorksheet> addSheet(const QString& name);
    void activate(MemoryWorksheet& sheet, int row, int column);
    std::shared_ptr<Document> cloneContent() const override;
    void attachStories() override;

private:
    // Builds the callback that each sheet stores to report activation back to this workbook.
    std::function<void(MemoryWorksheet&, int, int)> activator();

    std::vector<std::shared_ptr<MemoryWorksheet>> sheets_;
    // Index into sheets_. Its value is also 0 for an empty workbook, which ActiveSheet rejects.
    std::size_t activeSheet_ = 0;
    int activeRow_ = 1;
    int activeColumn_ = 1;
};

} // namespace office::memory
