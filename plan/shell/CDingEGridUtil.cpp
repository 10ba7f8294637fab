/*
 * Maps pricing norms onto the shared plan record grid, which does the drawing of rows.
 */
#include "plan/shell/CDingEGridUtil.h"

#include "plan/shell/PlanRecordGrid.h"

#include "appcommon/projectdb/CDingE.h"
#include "host/platform/Format.h"

CDingEGridUtil::~CDingEGridUtil() = default;

void CDingEGridUtil::InitGrid(cad::Grid& grid)
{
    InitPlanRecordGrid(grid, {L"序号", L"编号", L"名称", L"规格", L"单位", L"价格", L"备注"});
}

void CDingEGridUtil::FillGrid(cad::Grid& grid, const std::vector<CDingE>& items)
{
    std::vector<std::pair<int, std::vector<std::wstring>>> records;
    // Cells must follow the header order after 序号, which has no cell here because the id travels
    // beside them. A price of 12.5 reads "12.50".
    for (const CDingE& item : items)
        records.push_back(
            {item.DingEID, {item.Number, item.Name, item.Spec, item.Unit, cad::format(L"%.2f", item.Price), item.Remark}});
    FillPlanRecordGrid(grid, records);
}
