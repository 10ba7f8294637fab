/*
 * Computes the smallest block that encloses a sheet's cells and merged blocks.
 */
#include "host/data/SheetData.h"

#include "host/data/ExcelConstants.h"

#include <algorithm>

namespace cad {

CellArea SheetData::usedArea() const
{
    if (cells.empty() && merges.empty())
        return {};
    // The bounds start inverted so that the first include sets all four; the return above ensures
    // there is one. A cell at (2, 3) and a merge of 2 rows by 4 columns at (5, 1) give {2, 1, 5,
    // 4}.
    int32_t firstRow = xl::maxRows, firstColumn = xl::maxColumns, lastRow = 1, lastColumn = 1;
    auto include = [&](int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
        firstRow = std::min(firstRow, r1);
        firstColumn = std::min(firstColumn, c1);
        lastRow = std::max(lastRow, r2);
        lastColumn = std::max(lastColumn, c2);
    };
    for (const auto& [key, cell] : cells)
        include(key.first, key.second, key.first, key.second);
    for (const CellArea& m : merges)
        include(m.row, m.column, m.lastRow(), m.lastColumn());
    return {firstRow, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1};
}

} // namespace cad
