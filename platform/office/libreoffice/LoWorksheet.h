/*
 * Declares the adapter for one Calc sheet; it keeps the selector its workbook hands it, and
 * sheet() exposes the office's sheet object.
 */
#pragma once

#include "LoStory.h"
#include "office/Worksheet.h"

#include <com/sun/star/sheet/XSpreadsheet.hpp>

namespace office::libreoffice {

class LoWorksheet : public Worksheet {
public:
    LoWorksheet(css::uno::Reference<css::sheet::XSpreadsheet> sheet, LoStory::Selector select);

    QString Name() const override;
    bool ProtectionMode() const override;
    void ProtectUserInterfaceOnly() override;
    bool UsedRangeEmpty() const override;
    std::vector<CellText> CellTexts() override;
    std::shared_ptr<office::Cell> Range(const QString& address) override;

    const css::uno::Reference<css::sheet::XSpreadsheet>& sheet() const { return sheet_; }

private:
    css::uno::Reference<css::sheet::XSpreadsheet> sheet_;
    // The workbook's selector, passed on to every LoCell that Range makes.
    LoStory::Selector select_;
};

} // namespace office::libreoffice
