#include "LoWorksheet.h"

#include "LoCell.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/CellAddress.h"
#include "office/OfficeError.h"

#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/XProtectable.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <algorithm>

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
    uno::Reference<util::XProtectable>(sheet_, uno::UNO_QUERY_THROW)->protect(rtl::OUString());
} catch (...) { officeFailed(); }

bool LoWorksheet::UsedRangeEmpty() const
try {
    uno::Reference<sheet::XCellRangesQuery> query(sheet_, uno::UNO_QUERY_THROW);
    const auto filled = query->queryContentCells(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME |
                                                 sheet::CellFlags::STRING | sheet::CellFlags::FORMULA);
    return !filled.is() || filled->getCount() == 0;
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<office::Cell>> LoWorksheet::FindAll(const QString& what)
try {
    uno::Reference<util::XSearchable> searchable(sheet_, uno::UNO_QUERY_THROW);
    auto descriptor = searchable->createSearchDescriptor();
    descriptor->setSearchString(toOUString(what));
    uno::Reference<sheet::XSheetCellRanges> found(searchable->findAll(descriptor), uno::UNO_QUERY);
    struct Place {
        sal_Int32 row, column;
    };
    std::vector<Place> places;
    const auto areas = found.is() ? found->getRangeAddresses() : uno::Sequence<table::CellRangeAddress>();
    for (const auto& area : areas) {
        for (sal_Int32 row = area.StartRow; row <= area.EndRow; ++row)
            for (sal_Int32 column = area.StartColumn; column <= area.EndColumn; ++column)
                places.push_back({row, column});
    }
    // By rows, the first cell of the sheet last, as a search that starts after it.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        const bool aFirst = a.row == 0 && a.column == 0, bFirst = b.row == 0 && b.column == 0;
        if (aFirst != bFirst)
            return bFirst;
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    std::vector<std::shared_ptr<office::Cell>> result;
    for (const auto& place : places)
        result.push_back(std::make_shared<LoCell>(sheet_->getCellByPosition(place.column, place.row), select_,
                                                  cellAddress(place.row + 1, place.column + 1)));
    return result;
} catch (...) { officeFailed(); }

std::shared_ptr<office::Cell> LoWorksheet::Range(const QString& address)
try {
    const auto [row, column] = parseCellAddress(address);
    if (row == 0)
        throw OfficeError(QStringLiteral("bad cell address %1").arg(address));
    auto cell = sheet_->getCellByPosition(column - 1, row - 1);
    return std::make_shared<LoCell>(cell, select_, cellAddress(row, column));
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
