/*
 * Wraps one Calc sheet as a worksheet. Name and protection go through the sheet's UNO interfaces,
 * emptiness and cell texts come from its content and used area, and Range turns an address from
 * parseCellAddress into a LoCell. Positions handed out are one-based while the office's are
 * zero-based, so each crossing adds or subtracts one.
 */
#include "LoWorksheet.h"

#include "LoCell.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/CellAddress.h"
#include "office/OfficeError.h"

#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/util/XProtectable.hpp>

namespace office::libreoffice {

using namespace css;

LoWorksheet::LoWorksheet(uno::Reference<sheet::XSpreadsheet> sheet, LoStory::Selector select)
    : sheet_(std::move(sheet)), select_(std::move(select))
{
}

QString LoWorksheet::Name() const
try {
    return toQString(uno::Reference<container::XNamed>(sheet_, uno::UNO_QUERY_THROW)->getName());
} catch (...) { officeFailed(); }

bool LoWorksheet::ProtectionMode() const
try {
    return uno::Reference<util::XProtectable>(sheet_, uno::UNO_QUERY_THROW)->isProtected();
} catch (...) { officeFailed(); }

void LoWorksheet::ProtectUserInterfaceOnly()
try {
    // Protects the sheet with an empty password; nothing here limits the protection to the user
    // interface.
    uno::Reference<util::XProtectable>(sheet_, uno::UNO_QUERY_THROW)->protect(rtl::OUString());
} catch (...) { officeFailed(); }

bool LoWorksheet::UsedRangeEmpty() const
try {
    uno::Reference<sheet::XCellRangesQuery> query(sheet_, uno::UNO_QUERY_THROW);
    // Only values, dates, strings and formulas count, so a sheet holding only formatting reads as
    // empty.
    const auto filled = query->queryContentCells(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME |
                                                 sheet::CellFlags::STRING | sheet::CellFlags::FORMULA);
    // A null result counts the same as no ranges found.
    return !filled.is() || filled->getCount() == 0;
} catch (...) { officeFailed(); }

std::vector<CellText> LoWorksheet::CellTexts()
try {
    // The used area in one call, as the office's own search reads it: a
    // formula cell by its formula.
    const auto cursor = sheet_->createCursor();
    uno::Reference<sheet::XUsedAreaCursor> usedArea(cursor, uno::UNO_QUERY_THROW);
    // The cursor starts without expanding and then extends to the end, so it spans the whole used
    // area.
    usedArea->gotoStartOfUsedArea(false);
    usedArea->gotoEndOfUsedArea(true);
    const auto area = uno::Reference<sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)->getRangeAddress();
    // One string per cell of the area, row by row; contents[0][0] is the area's top left cell.
    const auto contents = uno::Reference<sheet::XCellRangeFormula>(cursor, uno::UNO_QUERY_THROW)->getFormulaArray();
    std::vector<CellText> texts;
    for (sal_Int32 row = 0; row < contents.getLength(); ++row) {
        for (sal_Int32 column = 0; column < contents[row].getLength(); ++column) {
            // Empty strings are skipped, so only cells with content are reported.
            if (!contents[row][column].isEmpty())
                texts.push_back({area.StartRow + row + 1, area.StartColumn + column + 1, toQString(contents[row][column])});
        }
    }
    return texts;
} catch (...) { officeFailed(); }

std::shared_ptr<office::Cell> LoWorksheet::Range(const QString& address)
try {
    const auto [row, column] = parseCellAddress(address);
    // Row 0 marks an address that parseCellAddress could not read.
    if (row == 0)
        throw OfficeError(QStringLiteral("bad cell address %1").arg(address));
    // getCellByPosition takes the column first and is zero-based: row 3, column 2 reaches position
    // (1, 2).
    auto cell = sheet_->getCellByPosition(column - 1, row - 1);
    // The address the cell keeps is rebuilt from the numbers by cellAddress.
    return std::make_shared<LoCell>(cell, select_, cellAddress(row, column));
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
