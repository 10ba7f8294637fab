#pragma once

#include <vector>

namespace cad {
class Grid;
} // namespace cad

// The selection of a grid whose row 0 is its header, as a row number or as
// the index of a data row.
class CEditDialogUtil {
public:
    CEditDialogUtil() = default;
    virtual ~CEditDialogUtil();

    // The smallest row of the selected range (the header row is 0); -1 when
    // nothing is selected, the row lies past the grid or there is no grid.
    static int GetSelectedRow(const cad::Grid* pGrid);
    // The 0-based data row: the selected row - 1; -1 for the header or none.
    static int GetSelectedDataIndex(const cad::Grid* pGrid);
    // Not built: says "待实现" and gives no rows.
    static std::vector<int> GetSelectedRows(const cad::Grid* pGrid);
};
