#pragma once

#include "Story.h"

#include <memory>

namespace office {

// A table of a slide; rows and columns from 1.
class Table {
public:
    virtual ~Table() = default;

    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
    virtual std::shared_ptr<Story> Cell(int row, int column) = 0;
};

} // namespace office
