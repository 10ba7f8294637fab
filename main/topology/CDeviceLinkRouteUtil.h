#pragma once

#include "appcommon/projectdb/CDeviceLink.h"

#include <functional>
#include <string>
#include <vector>

class CHeldDeviceLinks;
class CStationModel;
class CTopologyMap;

// Device links against the connection graph and their own child devices:
// the cable length of each link along its route, and changes written into
// the link's entry in its child's link list.
class CDeviceLinkRouteUtil {
public:
    // Changes the link's entry in its child's link list (same parent, loop
    // name ignoring case) and stores the list; false when the child holds
    // no such entry.
    static bool UpdateHeldLink(const CDeviceLink& link, const std::function<void(CDeviceLink&)>& change);

    // Where the link's cable starts: the device before it on its loop (the
    // parent for the first one or a link without loop).
    static CDeviceIdentity RouteStart(const CDeviceLink& link, const CHeldDeviceLinks& held);
    // Computes the route over the graph from the start to the link's child,
    // through the link's user nodes, and stores it under the key; false
    // with the reason when no route is found.
    static bool CalculateRoute(CTopologyMap& topology, const std::wstring& key, const CDeviceLink& link,
                               const CDeviceIdentity& start, std::wstring& error, double& length);
    // The same from the link's start, under the link's key.
    static bool CalculateLinkRoute(CTopologyMap& topology, const CDeviceLink& link, const CHeldDeviceLinks& held,
                                   CDeviceIdentity& start, std::wstring& error, double& length);
    // Computes the route of every link over the graph (devices on a loop
    // from the device before them, as the holders of the model's devices
    // keep their links now), stores it under the link's key, sets each
    // link's length (0 when no route is found) in the list and in its
    // child, and appends one report line per link naming the devices by
    // their numbers in the model.
    static void CalculateLinkLengths(const CStationModel& model, CTopologyMap& topology, std::vector<CDeviceLink>& links,
                                     std::vector<std::wstring>& report);
};
