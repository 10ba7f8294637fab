#pragma once

#include "main/topology/TopologyEdgeKind.h"

#include <cstdint>
#include <string>
#include <vector>

// One edge of the topology graph. Routes use it both ways; start and end
// only matter for drawing it.
class CEdgeData {
public:
    CEdgeData() = default;
    CEdgeData(const CEdgeData&) = default;
    CEdgeData& operator=(const CEdgeData&) = default;
    virtual ~CEdgeData() = default;

    TopologyEdgeKind m_kind = TopologyEdgeKind::tray;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
    double m_length = 0.0;                  // metres
    std::vector<std::int32_t> m_entities;   // entity records the edge was built from
    std::vector<std::wstring> m_routeKeys;  // keys of the stored routes over this edge; may repeat
};
