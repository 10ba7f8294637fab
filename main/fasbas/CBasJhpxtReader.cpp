/*
 * Turns a list of controllers and the links held below them into drawing records: module counts,
 * device chains and I/O items. RouteHops computes a route for each of those links, and Read
 * collects the devices, cables and hop lengths. RouteHops has to run first on the same topology,
 * because Read takes the topology as const and looks the lengths up in it. Read stops at the first
 * controller or link it can't use and hands back one message.
 */
#include "main/fasbas/CBasJhpxtReader.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CMkxConfigUtil.h"
#include "common/base/CStringUtil.h"
#include "host/platform/Format.h"

#include <map>

namespace {

constexpr const wchar_t* kJhpxtNoCablesText = L"请先完成所有连接关系中线缆的定义.";

// Compares entry by entry because a lookup in the map would respect case: an entry "ib16" with
// count 3 answers 3 for "IB16". A type that isn't configured counts as 0.
int JhpxtModuleCount(const std::map<std::wstring, int>& config, const std::wstring& name)
{
    for (const auto& [type, count] : config)
        if (CStringUtil::CompareNoCase(type, name) == 0)
            return count;
    return 0;
}

CBasJhpxtLinkItem JhpxtItem(const CDevice& previous, const CDevice& device, const CDeviceLink& link,
                            const CTopologyMap& topology, std::vector<std::wstring>& reportLines)
{
    CBasJhpxtLinkItem item;
    item.device = device;
    item.cables = CBasJhpxtCable::Parse(link.cables);
    item.dHopLength = CStationModel::GetHopLength(link, previous, device, topology, reportLines);
    return item;
}

// Returns a reference so that Read can keep pointing at the device as the start of the next hop; a
// copy local to the loop would be gone by then. An identity the model doesn't find gives one
// shared default device, static for the same reason.
const CDevice& JhpxtDeviceOf(const CStationModel& model, const CDeviceLink& link)
{
    static const CDevice kMissing;
    const CDevice* pDevice = model.FindDevice(link.childDeviceIdentity);
    return pDevice ? *pDevice : kMissing;
}

} // namespace

CBasJhpxtReader::CBasJhpxtReader(const CStationModel& model) : m_model(model) {}

void CBasJhpxtReader::RouteHops(const std::vector<CDevice>& controllers, CTopologyMap& topology) const
{
    const CHeldDeviceLinks& held = m_model.GetHeldLinks();
    for (const CDevice& controller : controllers)
        for (const CDeviceLink& link : held.LinksTo(controller.identity)) {
            CDeviceIdentity start;
            std::wstring error;
            double length = 0.0;
            CDeviceLinkRouteUtil::CalculateLinkRoute(topology, link, held, start, error, length);
        }
}

bool CBasJhpxtReader::Read(const std::vector<CDevice>& controllers, const CTopologyMap& topology,
                           std::vector<CBasJhpxtController>& records, std::vector<std::wstring>& reportLines,
                           std::wstring& message) const
{
    const CHeldDeviceLinks& held = m_model.GetHeldLinks();
    const std::wstring commName = CBasDeviceUtil::GetCommModuleName();
    // After a false return the records hold just the controllers read before the failing one.
    records.clear();
    for (const CDevice& controller : controllers) {
        std::map<std::wstring, int> config;
        CMkxConfigUtil::GetModuleConfigById(controller.identity.GetObjectId(), config);
        if (config.empty()) {
            message = cad::format(L"请先完成\"%s %s\"的模块箱/PLC配置!", controller.Name.c_str(),
                                  controller.GetNumber().c_str());
            return false;
        }
        CBasJhpxtController record;
        record.strNumber = controller.GetNumber();
        record.bPlc = controller.DeviceTypeID == CBasDeviceUtil::kPlcType;
        record.nCommModules = JhpxtModuleCount(config, commName);
        record.nIB16 = JhpxtModuleCount(config, L"IB16");
        record.nOB16 = JhpxtModuleCount(config, L"OB16");
        record.nIE8 = JhpxtModuleCount(config, L"IE8");
        record.nOE4 = JhpxtModuleCount(config, L"OE4");
        for (const CDeviceLoop& loop : controller.subDevices) {
            std::vector<CBasJhpxtLinkItem> chain;
            // The first hop starts at the controller, each later one at the device before it: with
            // A and B on the loop, the hops are controller to A, then A to B.
            const CDevice* pPrevious = &controller;
            for (const CDeviceLink& link : held.ChildLinks(controller.identity, loop.name)) {
                if (link.cables.empty()) {
                    message = kJhpxtNoCablesText;
                    return false;
                }
                const CDevice& device = JhpxtDeviceOf(m_model, link);
                chain.push_back(JhpxtItem(*pPrevious, device, link, topology, reportLines));
                pPrevious = &device;
            }
            record.chains.push_back(chain);
        }
        for (const CDeviceLink& link : held.ChildLinks(controller.identity, L"")) {
            if (link.cables.empty()) {
                message = kJhpxtNoCablesText;
                return false;
            }
            const CDevice& device = JhpxtDeviceOf(m_model, link);
            std::vector<int> values;
            const bool hasInterfaces = CBasDeviceUtil::GetInterfaceValues(device, values);
            // Interface values {1,0,0,0,0} make the device a chain of its own, {0,2,1,0,0} an I/O
            // item, and a device with no values is left out. The cable test above comes first, so
            // a link without cables fails the read even for a device that would be left out.
            if (!values.empty() && values[0] > 0)
                record.chains.push_back({JhpxtItem(controller, device, link, topology, reportLines)});
            else if (hasInterfaces)
                record.ioItems.push_back(JhpxtItem(controller, device, link, topology, reportLines));
        }
        records.push_back(record);
    }
    return true;
}
