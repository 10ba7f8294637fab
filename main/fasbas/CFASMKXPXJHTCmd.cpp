#include "main/fasbas/CFASMKXPXJHTCmd.h"

#include "main/fasbas/CFASSystemDrawingCmd.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/RunCommand.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/database/Database.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <map>

namespace {

constexpr double kWiringBoxSpacing = 10402;
constexpr double kWiringTableOffset = 55000;

// The text of the length of a link's route over the graph just built, up to
// the next whole unit; "0m" without a route.
std::wstring WiringLengthText(const CDeviceLink& link, const CHeldDeviceLinks& held, bool bTopology)
{
    double dLength = 0.0;
    CDeviceIdentity start;
    std::wstring error;
    if (bTopology &&
        !CDeviceLinkRouteUtil::CalculateLinkRoute(CTopologyMap::GetInstance(), link, held, start, error, dLength))
        dLength = 0.0;
    return cad::format(L"%dm", CMathUtil::RoundUpToInteger(dLength, 1e-4));
}

// The number a loop name ends in (MK10: 10), 0 without one.
long long TrailingNumber(const std::wstring& name)
{
    std::wstring prefix;
    int number = 0, digits = 0;
    CStringUtil::GetDigitalFromEnd(name, prefix, number, digits);
    return number;
}

CFasWiringDevice WiringRow(const CDevice& device, const std::wstring& label, const std::wstring& lengthText,
                           const std::map<std::wstring, CDiDoCount>& ports)
{
    CFasWiringDevice row;
    row.Name = device.Name;
    row.Label = label;
    if (const auto it = ports.find(device.Name); it != ports.end()) {
        row.DI = it->second.m_nDI;
        row.DO = it->second.m_nDO;
        row.Ground = it->second.m_nGround;
    }
    row.LengthText = lengthText;
    return row;
}

} // namespace

CFASMKXPXJHTCmd::CFASMKXPXJHTCmd() = default;

CFASMKXPXJHTCmd::~CFASMKXPXJHTCmd() = default;

void CFASMKXPXJHTCmd::Execute()
{
    CollectBoxes();
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取插入点:", ptInsert))
        return;
    Draw(ptInsert);
}

void CFASMKXPXJHTCmd::Draw(const cad::Point3d& ptInsert)
{
    m_textStyleId = CTextStyleUtil::GetAt(L"HZ8", cad::workingDatabase());
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        DrawBox({ptInsert.x, ptInsert.y - static_cast<double>(i) * kWiringBoxSpacing, 0.0}, m_boxes[i]);
    DrawAllocationTable({ptInsert.x + kWiringTableOffset, ptInsert.y, 0.0});
}

void CFASMKXPXJHTCmd::CollectBoxes()
{
    m_boxes.clear();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::map<std::wstring, CDevice> byIdentity;
    CDeviceUtil::GetDeviceMap(byIdentity);
    std::map<std::wstring, CDiDoCount> ports;
    CFasUtil::LoadFasMkDeviceDiDo(ports);
    // Every holder's links read once for all the boxes' loops.
    const CHeldDeviceLinks held(devices);
    std::vector<std::wstring> report;
    const bool bTopology = CTopologyMapUtil::CreateTopology();
    if (!bTopology)
        report.push_back(L"创建拓扑关系失败, 不能获取模块箱和受控设备之间的线缆长度");
    for (const CDevice& boxDevice : devices) {
        if (boxDevice.DeviceTypeID != CFASSystemDrawingCmd::kModuleBoxType)
            continue;
        CFasWiringBox box;
        box.NumberText = boxDevice.GetNumber();
        for (const CDeviceLoop& loop : ModuleLoops(boxDevice.subDevices, held.LinksTo(boxDevice.identity))) {
            CFasWiringModule module;
            module.Kind = loop.type;
            module.LoopName = loop.name;
            std::vector<CDeviceLink> links = held.ChildLinks(boxDevice.identity, loop.name);
            std::stable_sort(links.begin(), links.end(), [](const CDeviceLink& a, const CDeviceLink& b) {
                if (a.childDeviceIdentity < b.childDeviceIdentity || b.childDeviceIdentity < a.childDeviceIdentity)
                    return a.childDeviceIdentity < b.childDeviceIdentity;
                return a.sequence < b.sequence;
            });
            std::vector<CDevice> children;
            std::map<CDeviceIdentity, std::wstring> lengths;
            for (const CDeviceLink& link : links) {
                const auto it = byIdentity.find(link.childDeviceIdentity.ToString());
                if (it == byIdentity.end())
                    continue;
                children.push_back(it->second);
                lengths.emplace(it->second.identity, WiringLengthText(link, held, bTopology));
            }
            if (cad::equalsNoCase(module.Kind, L"MK")) {
                for (const CDevice& child : children)
                    module.Devices.push_back(WiringRow(child, child.GetNumber(), lengths[child.identity], ports));
            } else {
                std::vector<CFasSysDwgItem> items;
                CFASSystemDrawingCmd::MergeDevicesByNumber(children, true, items);
                for (const CFasSysDwgItem& item : items) {
                    const auto child = std::find_if(children.begin(), children.end(),
                                                    [&](const CDevice& c) { return c.identity == item.Identity; });
                    module.Devices.push_back(WiringRow(*child, item.Label, lengths[item.Identity], ports));
                }
            }
            box.Modules.push_back(std::move(module));
        }
        std::stable_sort(box.Modules.begin(), box.Modules.end(), CompareModules);
        m_boxes.push_back(std::move(box));
    }
    CErrorDescUtil::SaveAndOpenReport(report, L"计算连接线缆长度.txt");
}

std::vector<CDeviceLoop> CFASMKXPXJHTCmd::ModuleLoops(const std::vector<CDeviceLoop>& loops,
                                                     const std::vector<CDeviceLink>& links)
{
    std::vector<CDeviceLoop> modules = loops;
    for (const CDeviceLink& link : links) {
        const std::wstring& name = link.parentSubDeviceName;
        const bool bKnown = std::any_of(modules.begin(), modules.end(),
                                        [&](const CDeviceLoop& module) { return cad::equalsNoCase(module.name, name); });
        if (name.empty() || bKnown)
            continue;
        CDeviceLoop module;
        module.deviceIdentity = link.parentDeviceIdentity;
        module.name = name;
        module.type = cad::equalsNoCase(name, L"MK") ? L"MK" : L"HK";
        modules.push_back(std::move(module));
    }
    return modules;
}

bool CFASMKXPXJHTCmd::CompareModules(const CFasWiringModule& a, const CFasWiringModule& b)
{
    const bool aMk = cad::equalsNoCase(a.Kind, L"MK"), bMk = cad::equalsNoCase(b.Kind, L"MK");
    if (aMk != bMk)
        return aMk;
    if (!aMk) {
        const int nKind = CStringUtil::CompareNoCase(a.Kind, b.Kind);
        if (nKind != 0)
            return nKind < 0;
    }
    return TrailingNumber(a.LoopName) < TrailingNumber(b.LoopName);
}

int CFASMKXPXJHTCmd::CountMkModules(const CFasWiringBox& box)
{
    return static_cast<int>(std::count_if(box.Modules.begin(), box.Modules.end(), [](const CFasWiringModule& m) {
        return cad::equalsNoCase(m.Kind, L"MK");
    }));
}

int CFASMKXPXJHTCmd::CountOtherModules(const CFasWiringBox& box)
{
    return static_cast<int>(box.Modules.size()) - CountMkModules(box);
}

int CFASMKXPXJHTCmd::AssignLane(double x1, double x2, Lanes& lanes)
{
    const double low = std::min(x1, x2), high = std::max(x1, x2);
    constexpr double kTol = 1e-12;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        const bool bMeets = std::any_of(lanes[lane].begin(), lanes[lane].end(), [&](const auto& interval) {
            return low <= interval.second + kTol && interval.first <= high + kTol;
        });
        if (!bMeets) {
            lanes[lane].emplace_back(low, high);
            return static_cast<int>(lane);
        }
    }
    return 0;
}

void RunFASMKXPXJHT() { RunCommand<CFASMKXPXJHTCmd>(); }
