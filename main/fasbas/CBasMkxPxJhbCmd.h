#pragma once

#include "main/fasbas/CBasWiringPlanRow.h"

#include "appcommon/CCommand.h"

#include <memory>
#include <string>
#include <vector>

class CBasTableTextOption;
class CDevice;
class CStationModel;
class CTopologyMap;
class OstrelDwgTable;

// BasMkxPXJHB: the wiring plan table of one BAS controller with cable
// lengths from the cable catalogue's formulas; a device whose number text
// holds a "," takes two table rows, its last cable and pipe on the second.
class CBasMkxPxJhbCmd : public CCommand {
public:
    CBasMkxPxJhbCmd();
    ~CBasMkxPxJhbCmd() override;
    void Execute() override;

    // The entries of the controller's links; false when a device has no
    // five interface values (that device in badDevice).
    static bool BuildEntries(const CDevice& controller, const CStationModel& model,
                             const CTopologyMap& topology, std::vector<CBasWiringPlanRow>& entries,
                             CDevice& badDevice);
    static std::unique_ptr<OstrelDwgTable> NewTable(const std::vector<CBasWiringPlanRow>& entries,
                                                    const std::wstring& configText, const CBasTableTextOption& text);
    // Table rows the entry takes: two when its number text holds a ",".
    static int RowsOf(const CBasWiringPlanRow& entry);
};
