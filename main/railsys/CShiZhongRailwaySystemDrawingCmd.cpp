/*
 * Asks for what the railway clock drawing needs, checks the station's devices and hands the result
 * to the layout. CheckAndGetBranches replaces the layout and sets the master clock box, and
 * PrepareDrawing sets the text style and layer; DrawSystem reads all four, so it may run only
 * after both have succeeded. A refusal or a cancelled dialog ends the command before DrawSystem.
 */
#include "main/railsys/CShiZhongRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockPowerDlg.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/PostDrawn.h"
#include "entities/device/OstrelDeviceRect.h"
#include "host/ui/ResourceScope.h"

#include <optional>

namespace {

bool ShiZhongAskPower(CClockPowerSupply& power)
{
    // Makes this module's resources current while the dialog is built and shown, so that its
    // template is looked up here; the scope ends on either return.
    cad::ResourceScope resources(cad::thisModuleResources());
    CClockPowerDlg powerDialog;
    // Cancelling leaves the caller's power supply as it was.
    if (powerDialog.doModal() != cad::Dialog::kOk)
        return false;
    power = powerDialog.GetPowerInfo();
    return true;
}

} // namespace

CShiZhongRailwaySystemDrawingCmd::CShiZhongRailwaySystemDrawingCmd() = default;

CShiZhongRailwaySystemDrawingCmd::~CShiZhongRailwaySystemDrawingCmd() = default;

void CShiZhongRailwaySystemDrawingCmd::Execute()
{
    int nPerRow = 15;
    CClockPowerSupply power;
    // The conditions run from left to right and stop at the first failure, so no further dialog
    // appears after a refusal or a cancel.
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive) ||
        !CRowDeviceCountDlg::Ask(nPerRow) || !ShiZhongAskPower(power))
        return;
    CCableDbUtil::RefreshCableCache();
    std::vector<CClockBranch> branches;
    cad::Point3d ptInsert;
    cad::ObjectId cabinetBlockId;
    // The devices are checked before PrepareDrawing, so a plan that is refused does not get as far
    // as the insertion point.
    if (!CheckAndGetBranches(CStationModel::ReadWorkingDrawing().GetDevices(), branches) ||
        !CClockSysDrawingUtil::PrepareDrawing(true, ptInsert, cabinetBlockId, m_textStyleId, m_strLayer))
        return;
    // The column unit is measured on the layout that CheckAndGetBranches has just set, so it
    // belongs to the same devices as the branches.
    DrawSystem(ptInsert, cabinetBlockId, branches, m_layout.ColumnUnit(m_nDrawingScale), nPerRow, power.m_strName,
               power.m_strCableSpec, power.m_dCableLength);
}

bool CShiZhongRailwaySystemDrawingCmd::CheckAndGetBranches(const std::vector<CDevice>& devices,
                                                           std::vector<CClockBranch>& branches)
{
    m_layout = CShiZhongRailwayLayout(CStationModel(devices));
    const std::optional<CDevice> masterClockBox = m_layout.FindMasterClockBox();
    if (!masterClockBox) {
        CRefusalUtil::ShowBox(L"应该有且只有一个母钟信息接口箱!",
                              L"no system drawing was made: the plan has not one master clock interface box");
        return false;
    }
    m_masterClockBox = *masterClockBox;
    // Loaded only once the box is known, and before ReadBranches, which takes the route lengths
    // from the topology.
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    if (m_layout.ReadBranches(m_masterClockBox, CTopologyMap::GetInstance(), branches) ==
        CShiZhongRailwayLayout::Refusal::none)
        return true;
    // A link without cables is the only refusal ReadBranches gives, so this one message covers it.
    CSystemDrawingPreamble::RefuseUndefinedCables();
    return false;
}

void CShiZhongRailwaySystemDrawingCmd::DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                                                  const std::vector<CClockBranch>& branches, double a, int nPerRow,
                                                  const std::wstring& strPowerName, const std::wstring& strCableSpec,
                                                  double dCableLength) const
{
    // The fields are filled by position, so this list must follow the order of Setting. The
    // cabinet block and the text style are both object ids, and swapping them would still compile.
    const CShiZhongRailwayLayout::Setting setting{ptInsert, cabinetBlockId, m_textStyleId, m_strLayer, m_nDrawingScale,
                                                  nPerRow, {strPowerName, strCableSpec, dCableLength}};
    CDatabasePen pen;
    m_layout.DrawSystem(m_masterClockBox, branches, a, setting, pen);
    // Posted once, after the whole system has been laid out in the pen.
    pen.Post();
}

cad::ObjectId CShiZhongRailwaySystemDrawingCmd::AddPowerRect(const cad::Point3d& ptBase, const std::wstring& strName,
                                                             double dHeight, double dWidth) const
{
    // The lambda answers the rectangle it drew, and PostDrawn turns that into the object id
    // returned here.
    return PostDrawn([&](CDrawingPen& pen) {
        return CShiZhongRailwayLayout::AddPowerRect(Style(), ptBase, strName, dHeight, dWidth, pen);
    });
}
