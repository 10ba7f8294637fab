#pragma once

#include "main/fasbas/CBasJhpxtController.h"

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

class CStationModel;
class CTopologyMap;

// BasMkxJhpxt: the wiring plan diagrams of every BAS controller, side by
// side; a PLC opens a bus that the module boxes after it continue.
class CBasMkxJhpxtCmd : public CCommand {
public:
    CBasMkxJhpxtCmd();
    ~CBasMkxJhpxtCmd() override;
    void Execute() override;

    // The graph built anew holds no routes: each link below the controllers
    // gets the route of its hop, from the device before it on its loop (the
    // controller for a direct link or the first one), searched and stored
    // as CalculateLinkCable and the links dialog do, under the link's key.
    static void RouteHops(const std::vector<CDevice>& controllers, const CStationModel& model,
                          CTopologyMap& topology);
    // The records of the controllers in their order, hop lengths from the
    // routes stored under the links' keys (failures appended to the report
    // lines). False, with the message to show, when a controller has no
    // configuration or a link no cables.
    static bool BuildControllers(const std::vector<CDevice>& controllers, const CStationModel& model,
                                 const CTopologyMap& topology, std::vector<CBasJhpxtController>& records,
                                 std::vector<std::wstring>& reportLines, std::wstring& message);
};
