#pragma once

#include "host/CadApi.h"
#include "host/data/ExcelBorder.h"
#include "host/data/ExcelRange.h"

#include <cstdint>

namespace cad {

// The borders of a block of cells: its four edges and the lines inside.
class CAD_API ExcelBorders {
public:
    explicit ExcelBorders(ExcelRange range) : range_(std::move(range)) {}

    // xl::edgeLeft (7) ... xl::insideHorizontal (12); cad::ComError for
    // another index.
    ExcelBorder item(int32_t index) const;
    // Sets all six at once.
    void setLineStyle(int32_t lineStyle) const;
    void setWeight(int32_t weight) const;

private:
    ExcelRange range_;
};

} // namespace cad
