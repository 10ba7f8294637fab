// The station the link benchmarks route over: hosts in rows, each with its
// places (the host first, then its devices) along a corridor, and the
// module's graph as one chain of nodes through each corridor.
#pragma once

#include "main/topology/CNodeData.h"
#include "main/topology/CTopologyMap.h"

#include "host/geometry/Point3d.h"

namespace CorridorBench {

constexpr double kDeviceSpacing = 2000.0; // drawing units (mm)
constexpr double kCorridorSpacing = 50000.0;

inline cad::Point3d Position(int host, int place)
{
    return cad::Point3d(place * kDeviceSpacing, host * kCorridorSpacing, 0);
}

// A fresh graph in drawing 1's frame (metres), a node at every place, each
// joined to the one before it on its corridor.
inline void LayCorridors(int hosts, int perHost)
{
    CTopologyMap& map = CTopologyMap::GetInstance();
    map.ClearGraph();
    map.ClearMappings();
    const double width = perHost * kDeviceSpacing, height = hosts * kCorridorSpacing;
    map.AppendDrawingMapping(cad::Point3d(0, 0, 0), cad::Point3d(width, height, 0), 1);
    map.SetExtents(0, width / 1000, 0, height / 1000);
    map.CreateGrid();
    for (int i = 0; i < hosts * perHost; ++i) {
        const cad::Point3d at = Position(i / perHost, i % perHost);
        const int node = map.AddNode(CNodeData(at.x / 1000, at.y / 1000, 0));
        if (i % perHost != 0)
            map.AddEdgeBetween(node - 1, node);
    }
}

} // namespace CorridorBench
