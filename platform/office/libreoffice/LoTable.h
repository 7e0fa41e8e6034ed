/*
 * Declares a Table over an office XTable. It holds the table and the story selector that it hands
 * to every cell story it creates.
 */
#pragma once

#include "LoStory.h"
#include "office/Table.h"

#include <com/sun/star/table/XTable.hpp>

namespace office::libreoffice {

class LoTable : public Table {
public:
    LoTable(css::uno::Reference<css::table::XTable> table, LoStory::Selector select);

    int Rows() const override;
    int Columns() const override;
    std::shared_ptr<Story> Cell(int row, int column) override;

private:
    css::uno::Reference<css::table::XTable> table_;
    LoStory::Selector select_;
};

} // namespace office::libreoffice
