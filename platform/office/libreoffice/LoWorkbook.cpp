/*
 * Presents a Calc document's sheets and active cell as Excel-style worksheets and cells. The
 * constructor takes one selector from the current controller, and every LoWorksheet and LoCell
 * made here shares it. Sheets are looked up in the document on each call, so each call returns new
 * wrapper objects.
 */
#include "LoWorkbook.h"

#include "LoCell.h"
#include "LoWorksheet.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

namespace office::libreoffice {

using namespace css;

LoWorkbook::LoWorkbook(uno::Reference<uno::XComponentContext> context, uno::Reference<frame::XModel> model, bool bridged)
    : DocumentMembers(std::move(context), std::move(model), 1, bridged)
{
    // The selector is computed once, from the controller that is current at construction.
    select_ = LoStory::selectorFor(this->model()->getCurrentController());
}

std::vector<std::shared_ptr<Worksheet>> LoWorkbook::Worksheets()
try {
    std::vector<std::shared_ptr<Worksheet>> sheets;
    uno::Reference<container::XIndexAccess> all(
        uno::Reference<sheet::XSpreadsheetDocument>(model(), uno::UNO_QUERY_THROW)->getSheets(), uno::UNO_QUERY_THROW);
    // Sheets come in the document's index order, each in its own wrapper around the same selector.
    for (sal_Int32 i = 0; i < all->getCount(); ++i)
        sheets.push_back(std::make_shared<LoWorksheet>(uno::Reference<sheet::XSpreadsheet>(all->getByIndex(i), uno::UNO_QUERY_THROW), select_));
    return sheets;
} catch (...) { officeFailed(); }

std::shared_ptr<Worksheet> LoWorkbook::Sheet(const QString& name)
try {
    auto sheets = uno::Reference<sheet::XSpreadsheetDocument>(model(), uno::UNO_QUERY_THROW)->getSheets();
    // Checked before getByName so that a missing name gives an OfficeError naming the sheet;
    // officeFailed passes an OfficeError on unchanged.
    if (!sheets->hasByName(toOUString(name)))
        throw OfficeError(QStringLiteral("no sheet %1").arg(name));
    return std::make_shared<LoWorksheet>(uno::Reference<sheet::XSpreadsheet>(sheets->getByName(toOUString(name)), uno::UNO_QUERY_THROW),
                                         select_);
} catch (...) { officeFailed(); }

std::shared_ptr<Worksheet> LoWorkbook::ActiveSheet()
try {
    // UNO_QUERY_THROW fails when the current controller is not a spreadsheet view.
    uno::Reference<sheet::XSpreadsheetView> view(model()->getCurrentController(), uno::UNO_QUERY_THROW);
    return std::make_shared<LoWorksheet>(view->getActiveSheet(), select_);
} catch (...) { officeFailed(); }

std::shared_ptr<Cell> LoWorkbook::ActiveCell()
try {
    // The cell of the selection's top left: with several cells selected, the
    // symbol goes into that one alone.
    uno::Reference<view::XSelectionSupplier> selection(model()->getCurrentController(), uno::UNO_QUERY_THROW);
    // A single selected cell is taken as an XCell directly; otherwise a range selection gives its
    // cell (0, 0), the top left; a selection that is neither raises the OfficeError.
    uno::Reference<table::XCell> cell(selection->getSelection(), uno::UNO_QUERY);
    if (!cell.is()) {
        uno::Reference<table::XCellRange> range(selection->getSelection(), uno::UNO_QUERY);
        if (!range.is())
            throw OfficeError(QStringLiteral("no cell is selected"));
        cell = range->getCellByPosition(0, 0);
    }
    return std::make_shared<LoCell>(cell, select_);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
