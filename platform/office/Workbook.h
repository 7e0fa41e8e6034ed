#pragma once

#include "Document.h"
#include "Worksheet.h"

#include <memory>
#include <vector>

namespace office {

inline const QString ExcelBinaryFormat = QStringLiteral("MS Excel 97");
inline const QString ExcelOpenXmlFormat = QStringLiteral("Calc MS Excel 2007 XML");

// An Excel workbook (a Calc document).
class Workbook : public Document {
public:
    virtual std::vector<std::shared_ptr<Worksheet>> Worksheets() = 0;
    // Throws OfficeError when no sheet has the name.
    virtual std::shared_ptr<Worksheet> Sheet(const QString& name) = 0;
    virtual std::shared_ptr<Worksheet> ActiveSheet() = 0;
    virtual std::shared_ptr<Cell> ActiveCell() = 0;
};

} // namespace office
