#include "main/railsys/CShiZhongSubwaySystemDrawingCmd.h"

#include "main/railsys/CShiZhongSubwayLayout.h"
#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CErrorDescUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/MessageBox.h"

namespace {

using MetroClockLayout = CShiZhongSubwayLayout;

const wchar_t* ShiZhongDeviceRefusal(MetroClockLayout::Refusal refusal)
{
    return refusal == MetroClockLayout::Refusal::notOneMasterClockBox ? L"应该有且只有一个母钟信息接口箱!"
           : refusal == MetroClockLayout::Refusal::notOnePowerModule  ? L"应该有且只有一个电源模块!"
                                                             : L"母钟接口箱和电源应包含同样的回路和设备分配!";
}

// The branches of the device, with the notice for a device without loops.
std::vector<CClockBranch> ShiZhongReadBranches(const MetroClockLayout& layout, const CDevice& device,
                                               const CTopologyMap& topology, std::vector<std::wstring>& mismatchLines)
{
    std::vector<CClockBranch> branches = layout.ReadBranches(device, topology, mismatchLines);
    if (branches.empty())
        cad::printToCommandLine(cad::format(L"\n注意, 标识为\"%s\",编号为\"%s\"的输出控制器下没有设备关联!",
                                            device.identity.ToString().c_str(), device.GetNumber().c_str()));
    return branches;
}

// Says the reordered branches; the message that stops the drawing, empty
// when the check lets it go on.
std::wstring ShiZhongBranchRefusal(const MetroClockLayout::BranchCheck& check)
{
    for (int branch : check.reorderedBranches)
        cad::printToCommandLine(
            cad::format(L"\n二级母钟接口箱的第%d个回路设备顺序与电源模块的不一致, 系统图采用时钟回路作为绘制顺序", branch));
    using Kind = MetroClockLayout::BranchCheck::Kind;
    switch (check.kind) {
    case Kind::branchCounts: return L"二级母钟接口箱的回路设备的数量与电源模块的不一致.";
    case Kind::noBranch: return L"回路数量非法.";
    case Kind::clockCounts: return cad::format(L"二级母钟接口箱的第%d个回路设备数量与电源模块的不一致.", check.nBranch);
    case Kind::clocks: return cad::format(L"二级母钟接口箱的第%d个回路设备与电源模块的不一致.", check.nBranch);
    default: return {};
    }
}

} // namespace

CShiZhongSubwaySystemDrawingCmd::CShiZhongSubwaySystemDrawingCmd() = default;

CShiZhongSubwaySystemDrawingCmd::~CShiZhongSubwaySystemDrawingCmd() = default;

void CShiZhongSubwaySystemDrawingCmd::Execute()
{
    MetroClockLayout::Setting setting;
    if (!CSystemDrawingPreamble::ReadDrawingScale(setting.nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    const MetroClockLayout layout(CStationModel::ReadWorkingDrawing());
    CDevice masterClockBox, powerModule;
    const MetroClockLayout::Refusal refusal = layout.FindDevices(masterClockBox, powerModule);
    if (refusal != MetroClockLayout::Refusal::none) {
        cad::MessageBox::show(ShiZhongDeviceRefusal(refusal));
        return;
    }
    CTopologyMap& topology = CTopologyMap::GetInstance();
    if (!CSystemDrawingPreamble::LoadTopology(topology))
        return;
    std::vector<std::wstring> mismatchLines;
    const auto masterBranches = ShiZhongReadBranches(layout, masterClockBox, topology, mismatchLines);
    const auto powerBranches = ShiZhongReadBranches(layout, powerModule, topology, mismatchLines);
    CErrorDescUtil::SaveAndOpenReport(mismatchLines, L"广播回路连接线规格不一致.txt");
    const std::wstring branchRefusal =
        ShiZhongBranchRefusal(MetroClockLayout::CompareBranches(masterBranches, powerBranches));
    if (!branchRefusal.empty()) {
        cad::MessageBox::show(branchRefusal);
        return;
    }
    CCableDbUtil::RefreshCableCache();
    cad::ObjectId cabinetBlockId;
    if (!CClockSysDrawingUtil::PrepareDrawing(false, setting.ptInsert, cabinetBlockId, setting.textStyleId,
                                              setting.strLayer))
        return;
    CTemplateDrawing cabinet;
    CDatabasePen pen;
    setting.cabinetExtents =
        CClockSysDrawingUtil::InsertCabinet(cabinetBlockId, setting.ptInsert, setting.nDrawingScale, cabinet, pen);
    layout.Draw(masterBranches, powerBranches, setting, pen);
    pen.Post();
}
