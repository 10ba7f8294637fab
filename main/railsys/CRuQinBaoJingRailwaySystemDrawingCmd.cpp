/*
 * Runs the whole command for the intrusion-alarm drawing, from the plan's devices to the posted
 * result. Execute checks what the plan must supply first (scale, topology, a single host, complete
 * star links) and only then asks the user for anything, so a refused plan costs no input.
 * RuQinPrepareDrawing fills the shared m_setting with the point, text style and blocks, and
 * m_layout holds the devices read. DrawSystem relies on both members, so it has to run after those
 * steps.
 */
#include "main/railsys/CRuQinBaoJingRailwaySystemDrawingCmd.h"

#include "main/railsys/CRuQinBaoJingLayout.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

using RuQinLayout = CRuQinBaoJingLayout;

// The insertion point, the layer, the text style and the host and
// zone-module blocks; false on cancel or a missing block file.
bool RuQinPrepareDrawing(RuQinLayout::Setting& setting)
{
    // The point is asked before the layer is created or a block is loaded, so a cancel here leaves
    // those steps undone.
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", setting.ptInsert))
        return false;
    CLayerUtil::CreateIfNotExist(RuQinLayout::kLayer, 7, cad::workingDatabase());
    setting.textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
    setting.hostBlockId = CSystemDrawingPreamble::LoadLibraryBlock(
        L"入侵报警/报警控制主机.dwg", L"程序插入_报警控制主机", L"报警控制主机图块文件\"%s\"缺失,请确认.");
    if (setting.hostBlockId.isNull())
        return false;
    setting.zoneModuleBlockId = CSystemDrawingPreamble::LoadLibraryBlock(
        L"入侵报警/防区模块.dwg", L"程序插入_防区模块", L"防区模块图块文件\"%s\"缺失,请确认.");
    return !setting.zoneModuleBlockId.isNull();
}

} // namespace

CRuQinBaoJingRailwaySystemDrawingCmd::CRuQinBaoJingRailwaySystemDrawingCmd() = default;

CRuQinBaoJingRailwaySystemDrawingCmd::~CRuQinBaoJingRailwaySystemDrawingCmd() = default;

void CRuQinBaoJingRailwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_setting.nDrawingScale, L"\n绘图比例未设置,请设置绘图比例后重试.") ||
        !CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    // A scale record holding 0, as drawings of other tools may, draws the
    // zone modules at full size rather than at an infinite one.
    m_setting.nDrawingScale = std::max(m_setting.nDrawingScale, 1);
    // Replaces the layout over no devices that the member starts with. FindHost, ReadItems and the
    // later DrawSystem all work on this one, so it must be set before them.
    m_layout = RuQinLayout(CStationModel::ReadWorkingDrawingInRooms());
    const std::optional<CDevice> host = m_layout.FindHost();
    if (!host) {
        CRefusalUtil::ShowBox(L"本图应当有且只有一个报警控制主机.", L"no system drawing was made: the plan has not one alarm control host");
        return;
    }
    std::vector<CRuQinBaoJingItem> keyboards, detectors;
    std::vector<CDevice> skipped;
    const RuQinLayout::Refusal refusal = m_layout.ReadItems(*host, topology, keyboards, detectors, skipped);
    // Listed before the refusal is looked at, so the user also learns of the left-out devices when
    // the links stop the drawing.
    for (const CDevice& device : skipped)
        cad::printToCommandLine(cad::format(L"\n发现未考虑的类型%d, 名称:%s,将不会添加到系统图中",
                                            device.DeviceTypeID, device.Name.c_str()));
    if (refusal != RuQinLayout::Refusal::none) {
        CRefusalUtil::ShowBox(refusal == RuQinLayout::Refusal::noLink ? L"\n请以星形连接方式连接所有终端设备."
                                                                 : L"请先设置连接信息后再继续",
                              L"no system drawing was made: a device of the plan is not linked to the host in a star, "
                              L"or a link has no cables");
        return;
    }
    // The dialog gets 7 as its starting value and returns the chosen count in the same variable. A
    // cancel there short-circuits, so no insertion point is asked.
    int nPerColumn = 7;
    if (!CRowDeviceCountDlg::Ask(nPerColumn, L"单排容纳设备配置") || !RuQinPrepareDrawing(m_setting))
        return;
    CCableDbUtil::RefreshCableCache();
    cad::printToCommandLine(L"\n提示:如果同房间内设备未画够,而达到了单排限制,则画够后再换排");
    DrawSystem(*host, keyboards, detectors, nPerColumn);
}

void CRuQinBaoJingRailwaySystemDrawingCmd::DrawSystem(const CDevice& host, std::vector<CRuQinBaoJingItem>& keyboards,
                                                      std::vector<CRuQinBaoJingItem>& detectors, int nPerColumn) const
{
    // The method is const, so the chosen column length goes into a copy, where it replaces the
    // setting's own 7, and m_setting stays as prepared.
    RuQinLayout::Setting setting = m_setting;
    setting.nPerColumn = nPerColumn;
    CDatabasePen pen;
    m_layout.DrawSystem(host, keyboards, detectors, setting, pen);
    pen.Post();
}
