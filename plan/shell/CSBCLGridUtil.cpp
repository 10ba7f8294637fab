/*
 * Lays out and fills a six-column grid of material records: InitGrid fixes headings, widths and
 * single selection, and FillGrid supplies rows in that same column order.
 */
#include "plan/shell/CSBCLGridUtil.h"

#include "plan/shell/PlanRecordGrid.h"

#include "appcommon/projectdb/CSBCL.h"
#include "host/ui/Grid.h"

CSBCLGridUtil::~CSBCLGridUtil() = default;

void CSBCLGridUtil::InitGrid(cad::Grid& grid)
{
    InitPlanRecordGrid(grid, {L"序号", L"名称", L"规格", L"单位", L"公式", L"备注"});
    grid.setSingleRowSelection(true);
    const int widths[] = {50, 100, 100, 50, 100, 100};
    for (int column = 0; column < 6; ++column)
        grid.setColumnWidth(column, widths[column]);
}

void CSBCLGridUtil::FillGrid(cad::Grid& grid, const std::vector<CSBCL>& items)
{
    std::vector<std::pair<int, std::vector<std::wstring>>> records;
    // The id travels beside the five texts, whose order must match the headings after 序号.
    for (const CSBCL& item : items)
        records.push_back({item.SBCLID, {item.Name, item.Spec, item.Unit, item.Formula, item.Remark}});
    FillPlanRecordGrid(grid, records);
}
