#pragma once

#include "main/fasbas/CBasWiringPlanRow.h"

#include "host/geometry/Point3d.h"

#include <memory>
#include <string>
#include <vector>

class CBasTableTextOption;
class CDevice;
class CDrawingPen;
class CStationModel;
class CTopologyMap;
class OstrelDwgTable;

// The wiring plan table of a BAS controller with cable lengths from the
// cable catalogue's formulas, read from the station model and the topology
// (both outlive it); a device whose number text holds a "," takes two
// table rows, its last cable and pipe on the second.
class CBasPxJhbTable {
public:
    CBasPxJhbTable(const CStationModel& model, const CTopologyMap& topology);

    // The entries of the controller's links; false when a device has no
    // five interface values (that device in badDevice).
    bool ReadEntries(const CDevice& controller, std::vector<CBasWiringPlanRow>& entries, CDevice& badDevice) const;
    // The table of the entries at the insertion point, titled above it with
    // the controller in the title's height, on the plan layer.
    static void Draw(const std::vector<CBasWiringPlanRow>& entries, const CDevice& controller,
                     const std::wstring& configText, const CBasTableTextOption& text, double dTitleHeight,
                     const cad::Point3d& ptInsert, CDrawingPen& pen);

private:
    static std::unique_ptr<OstrelDwgTable> NewTable(const std::vector<CBasWiringPlanRow>& entries,
                                                    const std::wstring& configText, const CBasTableTextOption& text);
    // Table rows the entry takes: two when its number text holds a ",".
    static int RowsOf(const CBasWiringPlanRow& entry);

    const CStationModel& m_model;
    const CTopologyMap& m_topology;
};
