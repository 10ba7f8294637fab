/*
 * Runs the command that draws a railway station's access-control drawing. Execute reads the scale
 * and topology, fills the model, has the layout collect the star, then asks for a point and checks
 * a library drawing; a step that fails returns before anything is drawn. The layout keeps a
 * reference to m_model, so the model is assigned in place and must be filled before CollectStar.
 * DrawSystem reads m_setting, so that is set before the call.
 */
#include "main/railsys/CMenJinRailwaySystemDrawingCmd.h"

#include "main/railsys/CMenJinCombinedDrawings.h"
#include "main/railsys/CMenJinRailwayLayout.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetPointUtil.h"
#include "host/platform/Format.h"

namespace {

const wchar_t* MenJinRailwayRefusalText(CMenJinRailwayLayout::Refusal refusal)
{
    switch (refusal) {
    case CMenJinRailwayLayout::Refusal::notOneCore:
        return L"本图应当有且只有一个旅服核心交换机.";
    case CMenJinRailwayLayout::Refusal::noAccessSwitch:
        return L"旅服核心交换机下未接入有效的旅服接入交换机";
    case CMenJinRailwayLayout::Refusal::linkWithoutCables:
        return L"请先完成所有连接关系中线缆的定义.";
    case CMenJinRailwayLayout::Refusal::none:
        break;
    }
    // Reached for none, which has no text; Execute asks for a text only after it has ruled none
    // out.
    return L"";
}

} // namespace

CMenJinRailwaySystemDrawingCmd::CMenJinRailwaySystemDrawingCmd() = default;

CMenJinRailwaySystemDrawingCmd::~CMenJinRailwaySystemDrawingCmd() = default;

void CMenJinRailwaySystemDrawingCmd::Execute()
{
    int nDrawingScale = 1;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nDrawingScale, L"\n绘图比例未设置,请设置绘图比例后重试.") ||
        !CSystemDrawingPreamble::LoadTopology())
        return;
    // Assigned into the member the layout already refers to; a local model would leave the layout
    // with the empty one it was built on.
    m_model = CStationModel(CSystemDrawingPreamble::ReadDevicesInRooms());
    CDevice core;
    std::vector<CMenJinSwitchInfo> switches;
    const CMenJinRailwayLayout::Refusal refusal = m_layout.CollectStar(CTopologyMap::GetInstance(), core, switches);
    if (refusal != CMenJinRailwayLayout::Refusal::none) {
        CRefusalUtil::ShowBox(MenJinRailwayRefusalText(refusal),
                              L"no system drawing was made: the plan has not one core switch with access switches "
                              L"whose links have cables");
        return;
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    m_setting = {ptInsert, CMenJinDrawingStyle::OfWorkingDrawing(), nDrawingScale};
    // Checked after the point is picked but before a pen exists, so a missing library drawing
    // leaves the plan as it was.
    const std::wstring reference = CAppDirectoryUtility::GetBlockDirectory() + L"组合设备/国铁门禁受控设备.dwg";
    if (!CFileUtil::Exist(reference)) {
        CRefusalUtil::ShowBox(cad::format(L"文件\"%s\"缺失,请确认.", reference.c_str()),
                              L"no system drawing was made: " + reference + L" does not exist");
        return;
    }
    // Stands after the last check, so a refused or cancelled run does not reach it.
    CCableDbUtil::RefreshCableCache();
    DrawSystem(core, switches);
}

void CMenJinRailwaySystemDrawingCmd::DrawSystem(const CDevice& core,
                                                const std::vector<CMenJinSwitchInfo>& switches) const
{
    CMenJinCombinedDrawings combined(m_model);
    CDatabasePen pen;
    const std::vector<CMenJinNote> notes = m_layout.DrawSystem(core, switches, m_setting, combined, pen);
    // The layout only fills the pen and returns its notes; they are printed once the drawing is
    // posted.
    pen.Post();
    CMenJinNote::Print(notes);
}
