/*
 * Takes the row reader and starts with one cleared read mark per field.
 */
#include "TableScans.h"

#include "OrderedScan.h"
#include "RowReader.h"

namespace dao {

TableScans::TableScans(std::unique_ptr<RowReader> rows, int fieldCount)
    : rows(std::move(rows))
    , scanReads(size_t(fieldCount))
{
}

TableScans::~TableScans() = default;

} // namespace dao
