#pragma once

#include "host/geometry/Point3d.h"

#include <memory>
#include <string>

class CDevice;
class CDrawingPen;
class CStationModel;
class CTopologyMap;
class OstrelDwgRegionTable;

// The wiring plan table of a BAS controller, read from the station model
// and the topology (both outlive it): a row per link below the controller
// with the route's cables and pipes, the devices of one loop sharing the
// interface cells of the loop's first.
class CBasJhpxbTable {
public:
    CBasJhpxbTable(const CStationModel& model, const CTopologyMap& topology);

    // The table at the insertion point, titled above it, on the plan layer.
    // False, with nothing drawn, when a loop's first device has no five
    // interface values: that device named in badDevice.
    bool Draw(const CDevice& controller, const std::wstring& configText, double dHeight, const cad::Point3d& ptInsert,
              CDrawingPen& pen, CDevice& badDevice) const;

private:
    std::unique_ptr<OstrelDwgRegionTable> NewTable(const CDevice& controller, const std::wstring& configText,
                                                   double dHeight, CDevice& badDevice) const;

    const CStationModel& m_model;
    const CTopologyMap& m_topology;
};
