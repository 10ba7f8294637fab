/*
 * Runs the metro clock drawing as a chain of steps, each of which can end it before anything is
 * drawn. Execute first secures the scale and two matching branch lists, then has the drawing
 * prepared, and only then inserts the cabinet and the rows. CheckAndGetBranches replaces m_layout
 * with one over the current drawing, and the later steps read devices from that same layout, so it
 * must run before GetDeviceBranches and DrawSystem. Scale, text style and layer are shared through
 * members.
 */
#include "main/railsys/CShiZhongSubwaySystemDrawingCmd.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CErrorDescUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

CShiZhongSubwaySystemDrawingCmd::CShiZhongSubwaySystemDrawingCmd() = default;

CShiZhongSubwaySystemDrawingCmd::~CShiZhongSubwaySystemDrawingCmd() = default;

void CShiZhongSubwaySystemDrawingCmd::Execute()
{
    std::vector<CClockBranch> masterBranches, powerBranches;
    // The order counts: the short circuit skips reading the devices and the topology when the
    // scale is refused.
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive) ||
        !CheckAndGetBranches(masterBranches, powerBranches))
        return;
    // Refreshed after the checks and before drawing, where the branch labels are built from
    // cables.
    CCableDbUtil::RefreshCableCache();
    cad::Point3d ptInsert;
    cad::ObjectId cabinetBlockId;
    // Hands over the text style and layer members that DrawSystem later puts into the layout's
    // setting; on false nothing is drawn.
    if (CClockSysDrawingUtil::PrepareDrawing(false, ptInsert, cabinetBlockId, m_textStyleId, m_strLayer))
        DrawSystem(ptInsert, cabinetBlockId, masterBranches, powerBranches);
}

bool CShiZhongSubwaySystemDrawingCmd::CheckAndGetBranches(std::vector<CClockBranch>& masterBranches,
                                                          std::vector<CClockBranch>& powerBranches)
{
    // A new model on each run, so devices changed since the last run are seen and both branch
    // lists come from one reading.
    m_layout = CShiZhongSubwayLayout(CStationModel::ReadWorkingDrawing());
    CDevice masterClockBox, powerModule;
    const std::wstring refusal =
        CShiZhongSubwayLayout::RefusalMessage(m_layout.FindDevices(masterClockBox, powerModule));
    if (!refusal.empty()) {
        CRefusalUtil::ShowBox(refusal,
                              L"no system drawing was made: the plan has not one master clock box and one power module");
        return false;
    }
    // Loaded only after the devices are accepted; the route lengths summed in ReadBranches come
    // from it.
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<std::wstring> mismatchLines;
    // Both calls append to the same list, so the mismatches of the two devices end up in one
    // report.
    GetDeviceBranches(masterClockBox, masterBranches, topology, mismatchLines);
    GetDeviceBranches(powerModule, powerBranches, topology, mismatchLines);
    // Mixed cables are reported but do not stop the drawing; only the comparison below decides
    // that.
    CErrorDescUtil::SaveAndOpenReport(mismatchLines, L"广播回路连接线规格不一致.txt");
    const CShiZhongSubwayLayout::BranchCheck check =
        CShiZhongSubwayLayout::CompareBranches(masterBranches, powerBranches);
    // Printed before the stop test, so notices for earlier branches appear even when a later
    // branch ends the command.
    for (const std::wstring& notice : check.ReorderNotices())
        cad::printToCommandLine(notice);
    if (!check.StopMessage().empty())
        CRefusalUtil::ShowBox(check.StopMessage(),
                              L"no system drawing was made: the master clock's branches do not match the power module's");
    return check.StopMessage().empty();
}

// Only a device without loops gives an empty list; loops without clocks still count as branches.
// As FindDevices demands equal loop counts, one device without loops means both are, so the notice
// appears twice and CompareBranches then stops with noBranch.
void CShiZhongSubwaySystemDrawingCmd::GetDeviceBranches(const CDevice& device, std::vector<CClockBranch>& branches,
                                                        const CTopologyMap& topology,
                                                        std::vector<std::wstring>& mismatchLines) const
{
    branches = m_layout.ReadBranches(device, topology, mismatchLines);
    if (branches.empty())
        cad::printToCommandLine(cad::format(L"\n注意, 标识为\"%s\",编号为\"%s\"的输出控制器下没有设备关联!",
                                            device.identity.ToString().c_str(), device.GetNumber().c_str()));
}

void CShiZhongSubwaySystemDrawingCmd::DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                                                 const std::vector<CClockBranch>& masterBranches,
                                                 const std::vector<CClockBranch>& powerBranches) const
{
    cad::Extents3d cabinetExtents;
    // Has to come before the rows, because they are sized and placed from the extents it returns.
    // The cabinet is posted with a pen of its own.
    InsertCabinet(cabinetBlockId, ptInsert, cabinetExtents);
    CDatabasePen pen;
    const CShiZhongSubwayLayout::Setting setting{ptInsert, m_textStyleId, m_strLayer, cabinetExtents,
                                                 m_nDrawingScale};
    // All rows and both buses gather in one pen and are posted together.
    m_layout.DrawSystem(masterBranches, powerBranches, setting, pen);
    pen.Post();
}

void CShiZhongSubwaySystemDrawingCmd::InsertCabinet(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert,
                                                    cad::Extents3d& extents) const
{
    // The cabinet drawing outlives the pen's posting.
    CTemplateDrawing cabinet;
    CDatabasePen pen;
    extents = CClockSysDrawingUtil::InsertCabinet(cabinetBlockId, ptInsert, m_nDrawingScale, cabinet, pen);
    pen.Post();
}

// Uses the same static routine as the full drawing but posts the head on its own; the row's y and
// the head's end x go back to the caller for placing what follows.
void CShiZhongSubwaySystemDrawingCmd::DrawBranchHead(double dTopY, double dRowOffset, double dStartX, double d,
                                                     const CClockBranch& branch, double& dRowY,
                                                     double& dHeadEndX) const
{
    CDatabasePen pen;
    CShiZhongSubwayLayout::DrawBranchHead(Style(), dTopY, dRowOffset, dStartX, d, branch, dRowY, dHeadEndX, pen);
    pen.Post();
}
