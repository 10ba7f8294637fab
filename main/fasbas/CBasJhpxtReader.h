#pragma once

#include "main/fasbas/CBasJhpxtController.h"

#include <string>
#include <vector>

class CDevice;
class CStationModel;
class CTopologyMap;

// What the wiring plan diagrams of the BAS controllers are drawn from: a
// record per controller with its chains and I/O items, read from the
// station model (which outlives the reader), hop lengths from a topology.
class CBasJhpxtReader {
public:
    explicit CBasJhpxtReader(const CStationModel& model);

    // The graph built anew holds no routes: each link below the controllers
    // gets the route of its hop, from the device before it on its loop (the
    // controller for a direct link or the first one), searched and stored
    // as CalculateLinkCable and the links dialog do, under the link's key.
    void RouteHops(const std::vector<CDevice>& controllers, CTopologyMap& topology) const;
    // The records of the controllers in their order, hop lengths from the
    // routes stored under the links' keys (failures appended to the report
    // lines). False, with the message to show, when a controller has no
    // configuration or a link no cables.
    bool Read(const std::vector<CDevice>& controllers, const CTopologyMap& topology,
              std::vector<CBasJhpxtController>& records, std::vector<std::wstring>& reportLines,
              std::wstring& message) const;

private:
    const CStationModel& m_model;
};
