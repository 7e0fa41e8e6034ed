/*
 * Fills a workbook for tests sheet by sheet. cell, protect and activeCell work on the last sheet
 * added, which is a default sheet named Sheet1 when none was added.
 */
#include "WorkbookBuilder.h"

#include "office/TextRange.h"

namespace office::memory {

WorkbookBuilder::WorkbookBuilder() : workbook_(std::make_shared<MemoryWorkbook>()) {}

WorkbookBuilder& WorkbookBuilder::fullName(const QString& fullName)
{
    workbook_->setFullName(fullName);
    return *this;
}

WorkbookBuilder& WorkbookBuilder::sheet(const QString& name)
{
    sheet_ = workbook_->addSheet(name);
    return *this;
}

MemoryWorksheet& WorkbookBuilder::lastSheet()
{
    if (!sheet_)
        sheet(QStringLiteral("Sheet1"));
    return *sheet_;
}

WorkbookBuilder& WorkbookBuilder::cell(const QString& address, const StoryBuilder& text)
{
    // Copies one character at a time at the cell's end so each keeps its own format. For example,
    // "ab" becomes two one-character insertions with the formats of positions 0 and 1.
    auto target = lastSheet().Range(address)->Characters();
    auto source = text.build();
    for (int i = 0; i < source->Length(); ++i) {
        auto end = target->Range(target->Length(), target->Length());
        end->SetText(source->Text().mid(i, 1));
        end->SetFormat(source->formatAt(i));
    }
    return *this;
}

WorkbookBuilder& WorkbookBuilder::protect()
{
    lastSheet().ProtectUserInterfaceOnly();
    return *this;
}

WorkbookBuilder& WorkbookBuilder::activeCell(const QString& address)
{
    // Activating through the cell moves the workbook's active sheet and position by way of the
    // sheet's callback.
    lastSheet().Range(address)->Activate();
    return *this;
}

WorkbookBuilder& WorkbookBuilder::changed()
{
    changed_ = true;
    return *this;
}

std::shared_ptr<MemoryWorkbook> WorkbookBuilder::build()
{
    // Makes sure the workbook has at least one sheet even when none was added.
    lastSheet();
    workbook_->setSaved(!changed_);
    return workbook_;
}

} // namespace office::memory
