#pragma once

#include <vector>

class CDimensionItem;

namespace cad {
class Grid;
}

// Label items in a grid: one header row and seven columns (名称, 工程名称,
// 规格, 单位 read-only; 数量, 根数, 备注 edited in place), one row per item. A
// custom item shows "自定义文字" first and its own text under 备注.
class CDynamicControlUtil {
public:
    CDynamicControlUtil() = default;
    virtual ~CDynamicControlUtil();

    static void FillDimensionItemGrid(cad::Grid& grid, const std::vector<CDimensionItem>& items);
    // Reads the rows back into the list that filled the grid; rows beyond
    // the list are not read.
    static void ReadDimensionItemGrid(cad::Grid& grid, std::vector<CDimensionItem>& items);
    static void SetDimensionItemRowCells(cad::Grid& grid, int nRow);
};
