#pragma once

#include "appcommon/CGcslItem.h"

#include <string>
#include <vector>

namespace cad {
class Grid;
}

// The grids of the engineering-quantity dialogs: a quantity shown with up to
// two decimals, trailing zeros dropped (1.5, 2), and read back as a number;
// a quantity below 1e-7 in magnitude (zero, empty, no number) counts as
// none.
class CGcslGridUtil {
public:
    CGcslGridUtil() = default;
    virtual ~CGcslGridUtil();

    static std::wstring QuantityText(double dQuantity);
    static bool ReadQuantity(const cad::Grid& grid, int nRow, int nColumn, double& dQuantity);
    // One fixed row with the headers and one fixed column holding the row
    // numbers, one data row per line.
    static void Shape(cad::Grid& grid, const std::vector<std::wstring>& headers, std::size_t nLines);
};
