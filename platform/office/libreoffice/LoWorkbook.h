/*
 * Declares the Calc workbook adapter, built on the shared document members, with the one selector
 * it hands to every worksheet and cell it makes.
 */
#pragma once

#include "LoDocumentCore.h"
#include "LoStory.h"
#include "office/Workbook.h"

namespace office::libreoffice {

// A Calc document as an Excel workbook.
class LoWorkbook : public LoDocument<Workbook> {
public:
    LoWorkbook(css::uno::Reference<css::uno::XComponentContext> context, css::uno::Reference<css::frame::XModel> model,
               bool bridged);

    std::vector<std::shared_ptr<Worksheet>> Worksheets() override;
    std::shared_ptr<Worksheet> Sheet(const QString& name) override;
    std::shared_ptr<Worksheet> ActiveSheet() override;
    std::shared_ptr<Cell> ActiveCell() override;

private:
    LoStory::Selector select_;
};

} // namespace office::libreoffice
