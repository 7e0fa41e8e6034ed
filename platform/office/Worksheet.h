#pragma once

#include "Cell.h"

#include <QString>
#include <memory>
#include <vector>

namespace office {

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
    // The cells whose value contains the text, in the order of a search by
    // rows that starts after the first cell and wraps round to it: the first
    // cell of the sheet, when it matches, comes last.
    virtual std::vector<std::shared_ptr<office::Cell>> FindAll(const QString& what) = 0;
    // By address ("B2" or "$B$2"); throws OfficeError for a bad address.
    virtual std::shared_ptr<office::Cell> Range(const QString& address) = 0;
};

} // namespace office
