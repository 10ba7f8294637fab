#include "main/railsys/CShiZhongRailwaySystemDrawingCmd.h"

#include "main/railsys/CShiZhongRailwayLayout.h"
#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockPowerDlg.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

namespace {

using RailwayClockLayout = CShiZhongRailwayLayout;

bool ShiZhongAskRowAndPower(RailwayClockLayout::Setting& setting)
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CRowDeviceCountDlg rowDialog;
    if (rowDialog.doModal() != cad::Dialog::kOk)
        return false;
    setting.nPerRow = rowDialog.GetDeviceCount();
    CClockPowerDlg powerDialog;
    if (powerDialog.doModal() != cad::Dialog::kOk)
        return false;
    setting.power = powerDialog.GetPowerInfo();
    return true;
}

} // namespace

CShiZhongRailwaySystemDrawingCmd::CShiZhongRailwaySystemDrawingCmd() = default;

CShiZhongRailwaySystemDrawingCmd::~CShiZhongRailwaySystemDrawingCmd() = default;

void CShiZhongRailwaySystemDrawingCmd::Execute()
{
    RailwayClockLayout::Setting setting;
    if (!CSystemDrawingPreamble::ReadDrawingScale(setting.nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive) ||
        !ShiZhongAskRowAndPower(setting))
        return;
    CCableDbUtil::RefreshCableCache();
    const RailwayClockLayout layout(CStationModel::ReadWorkingDrawing());
    const std::optional<CDevice> masterClockBox = layout.FindMasterClockBox();
    if (!masterClockBox) {
        cad::MessageBox::show(L"应该有且只有一个母钟信息接口箱!");
        return;
    }
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    std::vector<CClockBranch> branches;
    if (layout.ReadBranches(*masterClockBox, CTopologyMap::GetInstance(), branches) != RailwayClockLayout::Refusal::none) {
        cad::MessageBox::show(L"请先完成所有连接关系中线缆的定义.");
        return;
    }
    if (!CClockSysDrawingUtil::PrepareDrawing(true, setting.ptInsert, setting.cabinetBlockId, setting.textStyleId,
                                              setting.strLayer))
        return;
    CDatabasePen pen;
    layout.Draw(*masterClockBox, branches, setting, pen);
    pen.Post();
}
