/*
 * Turns quantities into cell text and back and lays out the tables that show them.
 */
#include "plan/library/CGcslGridUtil.h"

#include "common/base/CConvertUtil.h"

#include "host/ui/Grid.h"

#include <cmath>

namespace {

constexpr double kGcslZeroQuantity = 1e-7;

} // namespace

CGcslGridUtil::~CGcslGridUtil() = default;

std::wstring CGcslGridUtil::QuantityText(double dQuantity) { return CConvertUtil::ToString(dQuantity, 2, true); }

bool CGcslGridUtil::ReadQuantity(const cad::Grid& grid, int nRow, int nColumn, double& dQuantity)
{
    // dQuantity is set even when the result is false. The test is on the magnitude, so a negative
    // quantity such as -2 counts as one.
    dQuantity = CConvertUtil::ToDouble(grid.itemText(nRow, nColumn));
    return !(std::fabs(dQuantity) < kGcslZeroQuantity);
}

void CGcslGridUtil::Shape(cad::Grid& grid, const std::vector<std::wstring>& headers, std::size_t nLines)
{
    // One row more than the lines, for the headers: three lines give four rows, numbered 1 to 3
    // below the header, and no lines leave the header alone.
    grid.setRowCount(static_cast<int>(nLines) + 1);
    grid.setColumnCount(static_cast<int>(headers.size()));
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
    for (std::size_t col = 0; col < headers.size(); ++col)
        grid.setItemText(0, static_cast<int>(col), headers[col]);
    for (int row = 1; row < grid.rowCount(); ++row)
        grid.setItemText(row, 0, std::to_wstring(row));
}
