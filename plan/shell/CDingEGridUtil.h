#pragma once

#include <vector>

namespace cad {
class Grid;
}
class CDingE;

// The read-only grid of pricing norms: 序号 (item data: the norm's id),
// 编号, 名称, 规格, 单位, 价格 and 备注.
class CDingEGridUtil {
public:
    CDingEGridUtil() = default;
    virtual ~CDingEGridUtil();

    static void InitGrid(cad::Grid& grid);
    static void FillGrid(cad::Grid& grid, const std::vector<CDingE>& items);
};
