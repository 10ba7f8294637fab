/*
 * Execute reads the scale, collects the sub-system's devices, loads the topology and asks for the
 * insertion point, in that order, and gives up at the first of the checked steps that fails. Only
 * then does it create the pen and the frame through which the layout draws.
 */
#include "main/railsys/CAFCGongDianSystemDrawingCmd.h"

#include "main/railsys/CAFCGongDianLayout.h"
#include "main/railsys/CSwitchTreeRun.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CDatabasePen.h"

#include "host/platform/CommandLineOutput.h"

CAFCGongDianSystemDrawingCmd::CAFCGongDianSystemDrawingCmd() = default;

CAFCGongDianSystemDrawingCmd::~CAFCGongDianSystemDrawingCmd() = default;

void CAFCGongDianSystemDrawingCmd::Execute()
{
    using Layout = CAFCGongDianLayout;
    CSwitchTreeLayout::Setting setting;
    setting.bSourceIdentity = true;
    if (!CSystemDrawingPreamble::ReadDrawingScale(setting.nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试."))
        return;
    std::vector<CDevice> devices;
    CollectDevices(devices);
    const std::vector<CDevice> boxes = CSwitchTreeLayout::GetRootDevicesOfType(devices, Layout::kDistributionBoxType);
    // The topology is loaded first, so the user is not asked for a point when loading fails.
    if (!CSwitchTreeRun::LoadTopology() || !PrepareDrawing(setting))
        return;
    CTopologyMap& topology = CTopologyMap::GetInstance();
    if (boxes.empty())
        cad::printToCommandLine(L"\n没有发现配电箱设备!");
    CDatabasePen pen;
    // The frame draws with this pen, and the layout through this frame, hence the order of the
    // declarations.
    CSwitchTreeLayout frame(devices, topology, setting, pen);
    Layout(frame).DrawTrees(boxes, CSwitchTreeLayout::GetRootDevicesOfType(devices, Layout::kEarthingTerminalType));
    // Posting comes after both groups of trees, so one call covers the whole drawing.
    pen.Post();
}

void CAFCGongDianSystemDrawingCmd::CollectDevices(std::vector<CDevice>& devices) const
{
    devices = CStationModel::ReadWorkingDrawing().GetDevicesOfSubSystem(CAFCGongDianLayout::kSubSystemCode);
}

bool CAFCGongDianSystemDrawingCmd::PrepareDrawing(CSwitchTreeLayout::Setting& setting) const
{
    return CSwitchTreeRun::PrepareDrawing(L"AFC配电系统图", CAFCGongDianLayout::kSubSystemCode, setting);
}
