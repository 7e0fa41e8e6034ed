#pragma once

#include "Cell.h"

#include <QString>
#include <memory>
#include <vector>

namespace office {

// A cell that holds a value: its row and column (from 1) and its content as
// the host's search reads it (a text cell's text, a formula cell's formula).
struct CellText {
    int row;
    int column;
    QString text;
};

class Worksheet {
public:
    virtual ~Worksheet() = default;

    virtual QString Name() const = 0;
    // True when the sheet is protected (for the user interface or wholly).
    virtual bool ProtectionMode() const = 0;
    // Protects the sheet with no password, against the user only.
    virtual void ProtectUserInterfaceOnly() = 0;
    // True when no cell holds a value.
    virtual bool UsedRangeEmpty() const = 0;
    // Every cell that holds a value, by rows, read from the sheet at once.
    virtual std::vector<CellText> CellTexts() = 0;
    // The cells whose content contains the text, in the order of a search by
    // rows that starts after the first cell and wraps round to it: the first
    // cell of the sheet, when it matches, comes last.
    std::vector<std::shared_ptr<office::Cell>> FindAll(const QString& what);
    // By address ("B2" or "$B$2"); throws OfficeError for a bad address.
    virtual std::shared_ptr<office::Cell> Range(const QString& address) = 0;
};

// Which of `cells` (by rows, as CellTexts gives them) contain `what`, as
// places in `cells`, in the order of FindAll.
std::vector<std::size_t> searchOrder(const std::vector<CellText>& cells, const QString& what);

} // namespace office
