#pragma once

#include "appcommon/CCommand.h"

#include <memory>
#include <string>
#include <vector>

class CDevice;
class CStationModel;
class CTopologyMap;
class OstrelDwgRegionTable;

// BasMkxJHPXB: the wiring plan table of one BAS controller, a row per link
// below it with the route's cables and pipes from the topology, the
// devices of one loop sharing the interface cells of the loop's first.
class CBasMkxJhpxbCmd : public CCommand {
public:
    CBasMkxJhpxbCmd();
    ~CBasMkxJhpxbCmd() override;
    void Execute() override;

    // The table of the controller's links (none when a loop's first device
    // has no five interface values: that device named in badDevice), not
    // yet placed.
    static std::unique_ptr<OstrelDwgRegionTable> NewTable(const CDevice& controller,
                                                          const CStationModel& model,
                                                          const CTopologyMap& topology, const std::wstring& configText,
                                                          double dHeight, CDevice& badDevice);
};
