#pragma once

#include <vector>

namespace cad {
class Grid;
}
class CSBCL;

// The read-only grid of equipment materials, one row selected at a time:
// 序号 (item data: the material's id), 名称, 规格, 单位, 公式 and 备注.
class CSBCLGridUtil {
public:
    CSBCLGridUtil() = default;
    virtual ~CSBCLGridUtil();

    static void InitGrid(cad::Grid& grid);
    static void FillGrid(cad::Grid& grid, const std::vector<CSBCL>& items);
};
