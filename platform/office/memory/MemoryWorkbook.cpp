/*
 * Implements the in-memory Excel workbook: its sheets, the active sheet and cell, and cloning.
 * Each sheet is given a callback into activate, so activating a cell on a sheet moves the
 * workbook's active position.
 */
#include "MemoryWorkbook.h"

#include "office/OfficeError.h"

namespace office::memory {

MemoryWorkbook::MemoryWorkbook() : DocumentMembers(1, ExcelBinaryFormat) {}

std::function<void(MemoryWorksheet&, int, int)> MemoryWorkbook::activator()
{
    // The callback captures this, so it is bound to this workbook; cloned sheets are given the
    // copy's own activator.
    return [this](MemoryWorksheet& sheet, int row, int column) { activate(sheet, row, column); };
}

std::shared_ptr<MemoryWorksheet> MemoryWorkbook::addSheet(const QString& name)
{
    sheets_.push_back(std::make_shared<MemoryWorksheet>(name, activator()));
    sheets_.back()->attach(state());
    return sheets_.back();
}

std::shared_ptr<Worksheet> MemoryWorkbook::Sheet(const QString& name)
{
    for (const auto& sheet : sheets_)
        if (sheet->Name() == name)
            return sheet;
    throw OfficeError(QStringLiteral("no sheet %1").arg(name));
}

std::shared_ptr<Worksheet> MemoryWorkbook::ActiveSheet()
{
    // With no sheets, index 0 is out of range and the call throws.
    if (activeSheet_ >= sheets_.size())
        throw OfficeError(QStringLiteral("the workbook has no sheet"));
    return sheets_[activeSheet_];
}

std::shared_ptr<Cell> MemoryWorkbook::ActiveCell()
{
    // Called only for its check, which throws when there are no sheets.
    ActiveSheet();
    return sheets_[activeSheet_]->cell(activeRow_, activeColumn_);
}

void MemoryWorkbook::activate(MemoryWorksheet& sheet, int row, int column)
{
    // Finds the sheet by address. A sheet not in this workbook leaves the active sheet unchanged,
    // but row and column are still set.
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].get() == &sheet)
            activeSheet_ = i;
    activeRow_ = row;
    activeColumn_ = column;
}

std::shared_ptr<Document> MemoryWorkbook::cloneContent() const
{
    auto copy = std::make_shared<MemoryWorkbook>();
    copyFileTo(*copy);
    for (const auto& sheet : sheets_)
        copy->sheets_.push_back(sheet->clone(copy->activator()));
    return copy;
}

void MemoryWorkbook::attachStories()
{
    for (const auto& sheet : sheets_)
        sheet->attach(state());
}

} // namespace office::memory
