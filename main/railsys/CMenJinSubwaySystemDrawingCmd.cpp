/*
 * Runs the command that draws a metro station's access-control drawing. Execute fills the model,
 * requires controllers and power modules in equal number, collects the loops of both and has them
 * laid out in pairs. The layout keeps a reference to m_model, so the model is assigned before any
 * call to the layout. Missing cables end the run, while differing cables are only reported.
 */
#include "main/railsys/CMenJinSubwaySystemDrawingCmd.h"

#include "main/railsys/CMenJinCombinedDrawings.h"
#include "main/railsys/CMenJinSubwayLayout.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CErrorDescUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetPointUtil.h"

CMenJinSubwaySystemDrawingCmd::CMenJinSubwaySystemDrawingCmd() = default;

CMenJinSubwaySystemDrawingCmd::~CMenJinSubwaySystemDrawingCmd() = default;

void CMenJinSubwaySystemDrawingCmd::Execute()
{
    int nDrawingScale = 1;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.") ||
        !CSystemDrawingPreamble::LoadTopology())
        return;
    m_model = CStationModel(CSystemDrawingPreamble::ReadDevicesInRooms());
    const std::vector<CDevice> controllers = m_model.GetDevicesOfType(CMenJinSubwayLayout::kControllerType);
    if (controllers.empty()) {
        CRefusalUtil::ShowBox(L"至少需要一个ACS控制器", L"no system drawing was made: the plan holds no ACS controller");
        return;
    }
    const std::vector<CDevice> powerModules = m_model.GetDevicesOfType(CMenJinSubwayLayout::kPowerModuleType);
    // The layout pairs the n-th controller with the n-th power module, so a surplus on either side
    // would be left out of the drawing.
    if (powerModules.size() != controllers.size()) {
        CRefusalUtil::ShowBox(L"目前暂时只支持ACS控制器与电源模块数量相同的情况",
                              L"no system drawing was made: the plan holds not as many power modules as ACS controllers");
        return;
    }
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    // Shared by both calls, as CollectLoops appends; the report lists the power loops first, then
    // the controller loops.
    std::vector<std::wstring> reportLines;
    std::vector<CMenJinLoopDevice> powerLoops, controllerLoops;
    if (!m_layout.CollectLoops(powerModules, topology, powerLoops, reportLines) ||
        !m_layout.CollectLoops(controllers, topology, controllerLoops, reportLines)) {
        CSystemDrawingPreamble::RefuseUndefinedCables();
        return;
    }
    // Written before the point is asked for, so the report is made even when the user then
    // cancels.
    CErrorDescUtil::SaveAndOpenReport(reportLines, L"回路连接线规格不一致.txt");
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    m_setting = {ptInsert, CMenJinDrawingStyle::OfWorkingDrawing()};
    CCableDbUtil::RefreshCableCache();
    // The index is a temporary that lives until DrawSystem returns, which is as long as the
    // layout's Run refers to it.
    DrawSystem(powerLoops, controllerLoops, CMenJinSubwayLayout::IndexAcsLoops(controllerLoops));
}

void CMenJinSubwaySystemDrawingCmd::DrawSystem(const std::vector<CMenJinLoopDevice>& powerModules,
                                               const std::vector<CMenJinLoopDevice>& controllers,
                                               const std::map<std::wstring, CMenJinLoopInfo>& acsLoops) const
{
    CMenJinCombinedDrawings combined(m_model);
    CDatabasePen pen;
    const std::vector<CMenJinNote> notes =
        m_layout.DrawSystem(powerModules, controllers, acsLoops, m_setting, combined, pen);
    // A drawing that ended early at a device is posted too, with what was laid out up to there;
    // the notes follow it.
    pen.Post();
    CMenJinNote::Print(notes);
}
