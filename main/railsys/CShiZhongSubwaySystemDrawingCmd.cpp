#include "main/railsys/CShiZhongSubwaySystemDrawingCmd.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CLineUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/MessageBox.h"

#include <set>

namespace {

// The names the check messages give the two devices.
const wchar_t* const kMasterName = L"二级母钟接口箱";
const wchar_t* const kPowerName = L"电源模块";

// Where the buses leave the cabinet drawing, as shares of its size measured
// from its base point.
constexpr double kPowerBusX = 0.9030877479015867;
constexpr double kPowerBusY = 0.46343167148654607;
constexpr double kPowerBusSpan = 0.6851438825210349;
constexpr double kSignalBusX = 0.44387920329851976;
constexpr double kSignalBusY = 0.8717008620725433;
constexpr double kSignalBusSpan = 0.1313134216612312;

bool ShowRefusal(const std::wstring& text)
{
    cad::MessageBox::show(text);
    return false;
}

std::wstring DeviceCaption(const std::map<std::wstring, CDevice>& devices, const CDeviceIdentity& identity)
{
    const auto it = devices.find(identity.ToString());
    const CDevice device = it == devices.end() ? CDevice() : it->second;
    return device.Name + L"(" + device.GetNumber() + L")";
}

// The branch's devices in the same order on both sides, compared ignoring
// case; the first difference of a branch is said once.
void NoteOrderDifference(const CClockBranch& master, const CClockBranch& power, int branchNumber)
{
    for (std::size_t j = 0; j < power.m_links.size(); ++j)
        if (!cad::equalsNoCase(master.m_links[j].childDeviceIdentity.GetEntityHandle(),
                               power.m_links[j].childDeviceIdentity.GetEntityHandle())) {
            cad::printToCommandLine(cad::format(L"\n%s的第%d个回路设备顺序与%s的不一致, 系统图采用时钟回路作为绘制顺序",
                                                kMasterName, branchNumber, kPowerName));
            return;
        }
}

} // namespace

CShiZhongSubwaySystemDrawingCmd::CShiZhongSubwaySystemDrawingCmd() = default;

CShiZhongSubwaySystemDrawingCmd::~CShiZhongSubwaySystemDrawingCmd() = default;

void CShiZhongSubwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    std::vector<CClockBranch> masterBranches, powerBranches;
    if (!CheckAndGetBranches(masterBranches, powerBranches))
        return;
    CCableDbUtil::RefreshCableCache();
    cad::Point3d ptInsert;
    cad::ObjectId cabinetBlockId;
    if (!CClockSysDrawingUtil::PrepareDrawing(false, ptInsert, cabinetBlockId, m_textStyleId, m_strLayer))
        return;
    DrawSystem(ptInsert, cabinetBlockId, masterBranches, powerBranches);
}

bool CShiZhongSubwaySystemDrawingCmd::CheckAndGetBranches(std::vector<CClockBranch>& masterBranches,
                                                          std::vector<CClockBranch>& powerBranches)
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    CDeviceUtil::GetDeviceMap(m_deviceMap);
    const std::vector<CDevice> masters = CClockSysDrawingUtil::GetMasterClockBoxes(devices);
    if (masters.size() != 1)
        return ShowRefusal(L"应该有且只有一个母钟信息接口箱!");
    const std::vector<CDevice> powers = CClockSysDrawingUtil::GetPowerModules(devices);
    if (powers.size() != 1)
        return ShowRefusal(L"应该有且只有一个电源模块!");
    std::vector<CDeviceLoop> masterLoops, powerLoops;
    CFasUtil::GetDeviceLoops(masters.front().identity, masterLoops);
    CFasUtil::GetDeviceLoops(powers.front().identity, powerLoops);
    if (masterLoops.size() != powerLoops.size())
        return ShowRefusal(L"母钟接口箱和电源应包含同样的回路和设备分配!");
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<std::wstring> mismatchLines;
    GetDeviceBranches(masters.front(), masterBranches, devices, topology, mismatchLines);
    GetDeviceBranches(powers.front(), powerBranches, devices, topology, mismatchLines);
    CErrorDescUtil::SaveAndOpenReport(mismatchLines, L"广播回路连接线规格不一致.txt");
    return CompareBranches(masterBranches, powerBranches);
}

bool CShiZhongSubwaySystemDrawingCmd::CompareBranches(const std::vector<CClockBranch>& masterBranches,
                                                      const std::vector<CClockBranch>& powerBranches)
{
    if (masterBranches.size() != powerBranches.size())
        return ShowRefusal(cad::format(L"%s的回路设备的数量与%s的不一致.", kMasterName, kPowerName));
    if (masterBranches.empty())
        return ShowRefusal(L"回路数量非法.");
    for (std::size_t i = 0; i < masterBranches.size(); ++i) {
        const CClockBranch& master = masterBranches[i];
        const CClockBranch& power = powerBranches[i];
        const int number = static_cast<int>(i) + 1;
        if (master.m_links.size() != power.m_links.size())
            return ShowRefusal(cad::format(L"%s的第%d个回路设备数量与%s的不一致.", kMasterName, number, kPowerName));
        std::set<std::wstring> masterChildren;
        for (const CDeviceLink& link : master.m_links)
            masterChildren.insert(link.childDeviceIdentity.GetEntityHandle());
        for (const CDeviceLink& link : power.m_links)
            if (!masterChildren.count(link.childDeviceIdentity.GetEntityHandle()))
                return ShowRefusal(cad::format(L"%s的第%d个回路设备与%s的不一致.", kMasterName, number, kPowerName));
        NoteOrderDifference(master, power, number);
    }
    return true;
}

void CShiZhongSubwaySystemDrawingCmd::GetDeviceBranches(const CDevice& device, std::vector<CClockBranch>& branches,
                                                        const std::vector<CDevice>& devices,
                                                        const CTopologyMap& topology,
                                                        std::vector<std::wstring>& mismatchLines) const
{
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetDeviceLoops(device.identity, loops);
    if (loops.empty())
        cad::printToCommandLine(cad::format(L"\n注意, 标识为\"%s\",编号为\"%s\"的输出控制器下没有设备关联!",
                                            device.identity.ToString().c_str(), device.GetNumber().c_str()));
    branches.clear();
    for (const CDeviceLoop& loop : loops) {
        CClockBranch branch;
        CFasUtil::GetChildLinks(device.identity, loop.name, devices, branch.m_links);
        for (std::size_t j = 0; j < branch.m_links.size(); ++j) {
            const CDeviceLink& link = branch.m_links[j];
            branch.m_dCableLength += topology.GetLinkCableLength(link.GetKey());
            std::vector<CLinkCable> cables;
            CDeviceLink::ParseCables(link.cables, cables);
            if (j == 0)
                branch.m_cables = cables;
            else if (!CDeviceLink::IsSameCableList(branch.m_cables, cables))
                mismatchLines.push_back(cad::format(
                    L"\"%s\"到\"%s\"之间的连接的线缆类型与回路\"%s\"首段连接的线缆类型不一致.",
                    DeviceCaption(m_deviceMap, link.parentDeviceIdentity).c_str(),
                    DeviceCaption(m_deviceMap, link.childDeviceIdentity).c_str(), loop.name.c_str()));
        }
        branches.push_back(std::move(branch));
    }
}

void CShiZhongSubwaySystemDrawingCmd::DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                                                 const std::vector<CClockBranch>& masterBranches,
                                                 const std::vector<CClockBranch>& powerBranches)
{
    cad::Extents3d extents;
    InsertCabinet(cabinetBlockId, ptInsert, extents);
    const double w = (extents.maxPoint().x - extents.minPoint().x) / m_nDrawingScale;
    const double h = (extents.maxPoint().y - extents.minPoint().y) / m_nDrawingScale;
    const double d = 0.3 * w;
    const double x0 = ptInsert.x + 2.0 * w;
    const double y0 = ptInsert.y + 0.95 * h;
    double rowOffset = 0.0;
    cad::Point3dArray rowStarts, powerPoints;
    for (std::size_t i = 0; i < masterBranches.size(); ++i) {
        double rowY = 0.0, headEndX = 0.0;
        DrawBranchHead(y0, rowOffset, x0, d, masterBranches[i], rowY, headEndX);
        rowStarts.push_back(cad::Point3d(x0, rowY, 0.0));
        cad::Point3d ptPower;
        DrawRowDevices(masterBranches[i], powerBranches[i], x0, rowY, headEndX, d, ptPower);
        // A row without devices has no power feed: its point would pull the
        // power bus to the drawing's origin.
        if (!masterBranches[i].m_links.empty())
            powerPoints.push_back(ptPower);
        rowOffset += 3.0 * d;
    }
    if (!powerPoints.empty()) {
        const double spacing = kPowerBusSpan * h / static_cast<double>(powerPoints.size());
        CSysDwgPatternUtil::DrawBusLinksToPoints(
            cad::Point3d(ptInsert.x + kPowerBusX * w, ptInsert.y + kPowerBusY * h, 0.0), powerPoints, 0.0, spacing,
            spacing, false, m_strLayer, 256);
    }
    if (!rowStarts.empty()) {
        const double spacing = kSignalBusSpan * h / static_cast<double>(rowStarts.size());
        CSysDwgPatternUtil::DrawBusLinksToPoints(
            cad::Point3d(ptInsert.x + kSignalBusX * w, ptInsert.y + kSignalBusY * h, 0.0), rowStarts, 0.6 * w,
            spacing, spacing, false, m_strLayer, 256);
    }
}

void CShiZhongSubwaySystemDrawingCmd::DrawRowDevices(const CClockBranch& masterBranch,
                                                     const CClockBranch& powerBranch, double dStartX, double dRowY,
                                                     double dHeadEndX, double d, cad::Point3d& ptPower) const
{
    const double step = 2.5 * d;
    double deviceOffset = 0.0;
    std::vector<CSysDwgLineTarget> targets;
    for (const CDeviceLink& link : masterBranch.m_links) {
        const cad::Point3d position(dHeadEndX + deviceOffset + step, dRowY, 0.0);
        if (targets.empty()) {
            ptPower = cad::Point3d(position.x, dRowY - 1.5 * d, 0.0);
            std::vector<CDimensionItem> items;
            GetBranchDimensionItems(powerBranch, items);
            AddCableDimension(cad::Point3d(dStartX, ptPower.y + 0.1 * d, 0.0), items);
        }
        double bw = 0.0, bh = 0.0;
        const cad::ObjectId blockId = InsertDeviceBlock(link.childDeviceIdentity, position, bw, bh);
        const CDevice device = FindDevice(link.childDeviceIdentity);
        CGcslItem item;
        CSystemDrawingUtil::FillDeviceGcslItem(device, item, m_strSubSystemName);
        CGcslXDataUtil::SetGcslItem(blockId, item);
        CSystemDrawingUtil::SetSourceIdentity(blockId, device.identity);
        AddAlignedText(cad::Point3d(position.x + 0.1 * bw, position.y - 0.5 * bh, 0.0), device.GetNumber(),
                       cad::TextHorzMode::left, cad::TextVertMode::top);
        AddAxisRangeText(link.childDeviceIdentity, cad::Point3d(position.x, position.y + 0.7 * bh, 0.0),
                         cad::TextHorzMode::center);
        CSysDwgLineTarget target;
        target.m_entityId = blockId;
        targets.push_back(target);
        deviceOffset += step;
    }
    if (targets.empty())
        return;
    const cad::Point3d headEnd(dHeadEndX, dRowY, 0.0);
    cad::Point3d firstPoint = CBlockUtil::GetBlkRefLinkPoint(targets.front().m_entityId);
    {
        cad::ObjectGuard<cad::BlockReference> first(targets.front().m_entityId, cad::OpenMode::forRead);
        cad::Point3d closest;
        if (first && CBlockUtil::GetClosestIntPoint(first.object(), headEnd, closest))
            firstPoint = closest;
    }
    CLineUtil::Add(firstPoint, headEnd, m_strLayer.c_str());
    for (std::size_t k = 1; k < targets.size(); ++k)
        CSysDwgPatternUtil::DrawTargetLinkLine(targets[k - 1], targets[k], m_strLayer, 256);
    CSysDwgPatternUtil::DrawFanLinksHorizontal(cad::Point2d(ptPower.x, ptPower.y), targets,
                                               CSysDwgPatternUtil::kJunctionDot, 0.1 * d, 0.2 * d, m_dWidthFactor,
                                               m_textStyleId, m_strLayer, 256);
}

void CShiZhongSubwaySystemDrawingCmd::DrawBranchHead(double dTopY, double dRowOffset, double dStartX, double d,
                                                     const CClockBranch& branch, double& dRowY,
                                                     double& dHeadEndX) const
{
    dRowY = dTopY - dRowOffset;
    dHeadEndX = dStartX + 3.0 * d;
    CLineUtil::Add(cad::Point3d(dStartX, dRowY, 0.0), cad::Point3d(dHeadEndX, dRowY, 0.0), m_strLayer.c_str());
    std::vector<CDimensionItem> items;
    GetBranchDimensionItems(branch, items);
    AddCableDimension(cad::Point3d(dStartX, dRowY + 0.1 * d, 0.0), items);
}

void CShiZhongSubwaySystemDrawingCmd::InsertCabinet(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert,
                                                    cad::Extents3d& extents) const
{
    cad::Database cabinet(false, true);
    if (cabinet.readDwgFile(CClockSysDrawingUtil::GetCabinetFile(false), cad::FileShareMode::denyNone) ==
        cad::Status::ok) {
        CMorvekUtil::ScaleDatabase(&cabinet, 1.0 / m_nDrawingScale);
        cad::workingDatabase()->insert(cad::Matrix3d::translation(ptInsert - cad::Point3d::kOrigin), &cabinet);
    }
    CBlockUtil::GetBlkDefExtent(cabinetBlockId, extents);
}
