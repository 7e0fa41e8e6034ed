#pragma once

#include "MemoryWorkbook.h"
#include "StoryBuilder.h"

#include <QString>
#include <memory>

namespace office::memory {

// Builds Excel workbooks for tests, sheet by sheet.
class WorkbookBuilder {
public:
    WorkbookBuilder();

    WorkbookBuilder& fullName(const QString& fullName);
    // A new sheet; the cell calls below fill it.
    WorkbookBuilder& sheet(const QString& name);
    WorkbookBuilder& cell(const QString& address, const StoryBuilder& text);
    WorkbookBuilder& cell(const QString& address, const QString& text) { return cell(address, StoryBuilder(text)); }
    WorkbookBuilder& protect();
    WorkbookBuilder& activeCell(const QString& address);
    WorkbookBuilder& changed();
    std::shared_ptr<MemoryWorkbook> build();

private:
    MemoryWorksheet& lastSheet();

    std::shared_ptr<MemoryWorkbook> workbook_;
    std::shared_ptr<MemoryWorksheet> sheet_;
    bool changed_ = false;
};

} // namespace office::memory
