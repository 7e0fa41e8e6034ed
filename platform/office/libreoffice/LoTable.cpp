/*
 * Wraps an office table in the one-based Table interface. Each cell request is checked against the
 * table's current row and column counts, and the cell's text becomes a flat story that shares the
 * table's selector. Any exception from the office goes through officeFailed.
 */
#include "LoTable.h"

#include "LoFlatStory.h"
#include "OfficeCalls.h"
#include "office/OfficeError.h"

#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>

namespace office::libreoffice {

using namespace css;

LoTable::LoTable(uno::Reference<table::XTable> table, LoStory::Selector select)
    : table_(std::move(table)), select_(std::move(select))
{
}

int LoTable::Rows() const
try {
    return table_->getRowCount();
} catch (...) { officeFailed(); }

int LoTable::Columns() const
try {
    return table_->getColumnCount();
} catch (...) { officeFailed(); }

std::shared_ptr<Story> LoTable::Cell(int row, int column)
try {
    if (row < 1 || row > Rows() || column < 1 || column > Columns())
        throw OfficeError(QStringLiteral("no table cell (%1, %2)").arg(row).arg(column));
    // Callers count from 1, but getCellByPosition counts from 0 and takes the column first. Cell
    // (2, 3) asks for position (2, 1).
    uno::Reference<text::XText> text(table_->getCellByPosition(column - 1, row - 1), uno::UNO_QUERY_THROW);
    return std::make_shared<LoFlatStory>(text, StoryType::Other, select_);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
