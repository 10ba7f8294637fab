/*
 * Hands out single border items of a block and applies a style or weight to all of them, one pass
 * over the block per item. On a single cell the two inside passes change no line.
 */
#include "host/data/ExcelBorders.h"

#include "host/data/DataErrors.h"

namespace cad {

ExcelBorder ExcelBorders::item(int32_t index) const
{
    if (index < xl::edgeLeft || index > xl::insideHorizontal)
        dataerror::badIndex();
    return ExcelBorder(range_, index);
}

void ExcelBorders::setLineStyle(int32_t lineStyle) const
{
    for (int32_t index = xl::edgeLeft; index <= xl::insideHorizontal; ++index)
        item(index).setLineStyle(lineStyle);
}

void ExcelBorders::setWeight(int32_t weight) const
{
    for (int32_t index = xl::edgeLeft; index <= xl::insideHorizontal; ++index)
        item(index).setWeight(weight);
}

} // namespace cad
