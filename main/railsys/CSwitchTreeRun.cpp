/*
 * Takes one command of the switch-tree drawings from its first check to the posted result.
 * RunRailway settles the scale, the devices, their top devices, the topology and the insertion
 * point in that order, and returns before a frame exists when one of these checks fails. The
 * answers gather in one Setting that the frame receives with the child candidates; the caller's
 * function then draws the trees into a pen, which is posted last.
 */
#include "main/railsys/CSwitchTreeRun.h"

#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/CSubSystemUtil.h"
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

constexpr int kSwitchTreeLayerColor = 7;
constexpr const wchar_t* kSwitchTreeTextStyle = L"弱电文字";

} // namespace

void CSwitchTreeRun::RunRailway(const Railway& run, const DrawTrees& drawTrees)
{
    CSwitchTreeLayout::Setting setting;
    setting.labelForm = run.labelForm;
    if (!CSystemDrawingPreamble::ReadDrawingScale(setting.nDrawingScale, run.noScaleMessage))
        return;
    const std::vector<CDevice> devices = CollectDevices(run);
    const std::vector<CDevice> roots = CSwitchTreeLayout::GetRootDevicesOfType(devices, run.nRootType);
    if (roots.empty()) {
        CRefusalUtil::Print(run.noRootMessage,
                            L"no system drawing was made: the plan holds no device at the top of its tree");
        return;
    }
    if (!LoadTopology() || !PrepareDrawing(run.title, run.nSubSystemCode, setting))
        return;
    // Declared before the frame, which holds a reference to it, so that it is destroyed after the
    // frame.
    CDatabasePen pen;
    // The roots come from the run's full device list even when childCandidates narrows the list in
    // which children are looked for.
    CSwitchTreeLayout frame(run.childCandidates ? run.childCandidates(devices) : devices,
                            CTopologyMap::GetInstance(), setting, pen);
    drawTrees(frame, roots);
    pen.Post();
}

std::vector<CDevice> CSwitchTreeRun::CollectDevices(const Railway& run)
{
    std::vector<CDevice> devices = CStationModel::ReadWorkingDrawing().GetDevices();
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&](const CDevice& device) {
                                     // Bounds of 10 and 20 drop type 10 and keep 11 to 20, so two
                                     // neighbouring ranges can share a bound without sharing a
                                     // type.
                                     return device.DeviceTypeID <= run.nLowestType ||
                                            device.DeviceTypeID > run.nHighestType;
                                 }),
                  devices.end());
    return devices;
}

bool CSwitchTreeRun::LoadTopology()
{
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    CCableDbUtil::RefreshCableCache();
    return true;
}

bool CSwitchTreeRun::PrepareDrawing(const wchar_t* szTitle, int nSubSystemCode, CSwitchTreeLayout::Setting& setting)
{
    // The question comes before the layer is created, so a cancelled run leaves no empty layer
    // behind.
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", setting.ptInsert))
        return false;
    setting.textStyleId = COptionUtil::GetTextStyleId(kSwitchTreeTextStyle);
    setting.strLayer = szTitle;
    CLayerUtil::CreateIfNotExist(setting.strLayer, kSwitchTreeLayerColor, cad::workingDatabase());
    setting.strSubSystemName = CSubSystemUtil::GetSubSystem(nSubSystemCode).m_strName;
    return true;
}

void CSwitchTreeRun::ReportCycles(const std::vector<CRailwaySwitchColumnLayout::Cycle>& cycles)
{
    for (const CRailwaySwitchColumnLayout::Cycle& cycle : cycles)
        cad::printToCommandLine(cad::format(L"\n连接关系存在循环:\"%s\"到\"%s\",已忽略.",
                                            cycle.strParentNumber.c_str(), cycle.strChildNumber.c_str()));
}
