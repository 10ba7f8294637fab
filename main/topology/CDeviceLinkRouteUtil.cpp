/*
 * Works out the cable lengths of device links by routing each one between two devices on the
 * topology, and writes them back into the link lists of the child devices. CalculateLinkLengths
 * drives this for a list: RouteStart picks the device a cable comes from, CalculateRoute asks the
 * topology for the way past the link's user nodes, and UpdateHeldLink stores the length. Nothing
 * here builds the topology, so the caller has to have it ready.
 */
#include "main/topology/CDeviceLinkRouteUtil.h"

#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CUserNodeUtil.h"
#include "host/platform/Format.h"

bool CDeviceLinkRouteUtil::UpdateHeldLink(const CDeviceLink& link, const std::function<void(CDeviceLink&)>& change)
{
    std::vector<CDeviceLink> links;
    if (!CFasUtil::GetDeviceLinks(link.childDeviceIdentity, links))
        return false;
    const int index = CFasUtil::FindLinkIndex(links, link.parentDeviceIdentity, link.parentSubDeviceName);
    if (index < 0)
        return false;
    // The change is made in a copy of the child's list, so it reaches the entity through the write
    // below, which puts back the whole list with the other links as they were read.
    change(links[static_cast<std::size_t>(index)]);
    return CFasUtil::SetDeviceLinks(link.childDeviceIdentity, links);
}

CDeviceIdentity CDeviceLinkRouteUtil::RouteStart(const CDeviceLink& link, const CHeldDeviceLinks& held)
{
    // Cables on a loop run from device to device.
    CDeviceIdentity start = link.parentDeviceIdentity;
    // The parent stays the start for a link without a loop name, and also when the lookup sets no
    // other device.
    if (!link.parentSubDeviceName.empty())
        CFasUtil::GetPreviousDevice(link, held, start);
    return start;
}

bool CDeviceLinkRouteUtil::CalculateRoute(CTopologyMap& topology, const std::wstring& key, const CDeviceLink& link,
                                          const CDeviceIdentity& start, std::wstring& error, double& length)
{
    return topology.CalculateLinkRoute(
        key, start.GetObjectId(), link.childDeviceIdentity.GetObjectId(),
        CUserNodeUtil::SplitNodeNumbers(link.userNodeNumbers.c_str()), false, false, error, length);
}

bool CDeviceLinkRouteUtil::CalculateLinkRoute(CTopologyMap& topology, const CDeviceLink& link,
                                              const CHeldDeviceLinks& held, CDeviceIdentity& start,
                                              std::wstring& error, double& length)
{
    // Set before the search, so the caller can name the start device even when no route is found.
    start = RouteStart(link, held);
    return CalculateRoute(topology, link.GetKey(), link, start, error, length);
}

void CDeviceLinkRouteUtil::CalculateLinkLengths(const CStationModel& model, CTopologyMap& topology,
                                                std::vector<CDeviceLink>& links, std::vector<std::wstring>& report)
{
    // Read now: the dialog that asks may have changed links since the model was read.
    const CHeldDeviceLinks heldLinks(model.GetDevices());
    for (CDeviceLink& link : links) {
        CDeviceIdentity start;
        std::wstring error;
        double length = 0;
        const bool found = CalculateLinkRoute(topology, link, heldLinks, start, error, length);
        const std::wstring startNumber = model.GetNumber(start);
        const std::wstring childNumber = model.GetNumber(link.childDeviceIdentity);
        if (found)
            report.push_back(cad::format(L"\"%s\"到\"%s\":连接线缆长度:%.2f", startNumber.c_str(), childNumber.c_str(), length));
        else
            report.push_back(cad::format(L"\"%s\"到\"%s\":寻找最短路径失败:%s", startNumber.c_str(), childNumber.c_str(), error.c_str()));
        // Runs after a failed search too: the link and the child's entity then take whatever
        // length holds, which is 0 unless the search set it.
        link.cableLength = length;
        UpdateHeldLink(link, [length](CDeviceLink& held) { held.cableLength = length; });
    }
}
