/*
 * Finds the cells whose content contains a text: searchOrder picks matching entries from one bulk
 * read of the sheet and orders them, and FindAll turns each into a cell by its address.
 */
#include "Worksheet.h"

#include "CellAddress.h"

#include <algorithm>

namespace office {

std::vector<std::shared_ptr<office::Cell>> Worksheet::FindAll(const QString& what)
{
    const auto cells = CellTexts();
    std::vector<std::shared_ptr<office::Cell>> found;
    for (const std::size_t at : searchOrder(cells, what))
        found.push_back(Range(cellAddress(cells[at].row, cells[at].column)));
    return found;
}

std::vector<std::size_t> searchOrder(const std::vector<CellText>& cells, const QString& what)
{
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        // Matching is case-sensitive, which is QString::contains's default.
        if (cells[at].text.contains(what))
            found.push_back(at);
    }
    // The search starts after the first cell of the sheet and comes round to it.
    if (!found.empty() && cells[found.front()].row == 1 && cells[found.front()].column == 1)
        std::rotate(found.begin(), found.begin() + 1, found.end());
    return found;
}

} // namespace office
