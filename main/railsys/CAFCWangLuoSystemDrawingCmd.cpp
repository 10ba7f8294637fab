/*
 * Execute checks the scale, loads the topology, gathers the devices and asks for the insertion
 * point before it draws anything. The switch trees and the module trees then share one layout and
 * one running point. If either kind is absent, a message is printed and the other is still drawn.
 */
#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"

#include "main/railsys/CAFCWangLuoLayout.h"
#include "main/railsys/CSwitchTreeRun.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CDatabasePen.h"

#include "host/platform/CommandLineOutput.h"

CAFCWangLuoSystemDrawingCmd::CAFCWangLuoSystemDrawingCmd() = default;

CAFCWangLuoSystemDrawingCmd::~CAFCWangLuoSystemDrawingCmd() = default;

void CAFCWangLuoSystemDrawingCmd::Execute()
{
    using Layout = CAFCWangLuoLayout;
    CSwitchTreeLayout::Setting setting;
    setting.bSourceIdentity = true;
    if (!CSystemDrawingPreamble::ReadDrawingScale(setting.nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试."))
        return;
    // A failed load ends the command before devices are read or a point is asked for.
    if (!CSwitchTreeRun::LoadTopology())
        return;
    CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<CDevice> devices;
    CollectDevices(devices);
    const std::vector<CDevice> switches = CSwitchTreeLayout::GetRootDevicesOfType(devices, Layout::kAfcSwitchType);
    if (switches.empty())
        cad::printToCommandLine(L"\n没有发现顶级交换机设备!");
    if (!PrepareDrawing(setting))
        return;
    CDatabasePen pen;
    CSwitchTreeLayout frame(devices, topology, setting, pen);
    Layout layout(frame);
    // A copy that DrawSwitchTrees moves down, so the modules start below the last switch tree; the
    // two calls must keep this order and this variable.
    cad::Point3d pt = setting.ptInsert;
    layout.DrawSwitchTrees(switches, pt);
    const std::vector<CDevice> modules = CSwitchTreeLayout::GetRootDevicesOfType(devices, Layout::kAfcButtonModuleType);
    if (modules.empty())
        cad::printToCommandLine(L"\n没有发现紧急按钮控制模块设备!");
    layout.DrawModuleTrees(modules, pt);
    // Posted once, after both kinds of trees have gone through the pen.
    pen.Post();
}

void CAFCWangLuoSystemDrawingCmd::CollectDevices(std::vector<CDevice>& devices) const
{
    devices = CStationModel::ReadWorkingDrawing().GetDevicesOfSubSystem(CAFCWangLuoLayout::kAfcSubSystem);
}

bool CAFCWangLuoSystemDrawingCmd::PrepareDrawing(CSwitchTreeLayout::Setting& setting) const
{
    return CSwitchTreeRun::PrepareDrawing(L"AFC网络系统图", CAFCWangLuoLayout::kAfcSubSystem, setting);
}
