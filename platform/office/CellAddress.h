#pragma once

#include <QString>
#include <utility>

namespace office {

// Worksheet cell addresses as Excel writes them.
// "$B$2" for row 2, column 2 (both from 1).
QString cellAddress(int row, int column);
// Row and column of "B2" or "$B$2"; {0, 0} for anything else.
std::pair<int, int> parseCellAddress(const QString& address);

} // namespace office
