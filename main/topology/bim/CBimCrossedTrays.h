#pragma once

#include "host/geometry/Point3d.h"

#include <string>
#include <unordered_map>
#include <vector>

class CTopologyMap;

// Which of an export's tray runs and fittings a cable route runs along: a
// candidate is crossed when one of the edges its topology entity (drawing
// 0) was built into joins the nodes of two consecutive route points. The
// edges are mapped to their candidates once, so a route costs its own
// length, not the drawing's.
class CBimCrossedTrays {
public:
    // The candidates' handle texts, in the order the answer keeps.
    CBimCrossedTrays(const CTopologyMap& topology, std::vector<std::wstring> candidateHandles);
    virtual ~CBimCrossedTrays();

    // The handle texts of the crossed candidates in candidate order, joined
    // with ","; empty for a route of fewer than two points.
    std::wstring Of(const cad::Point3dArray& route) const;

private:
    // Appends the candidates built into the edge.
    void MarkEdge(int nEdge, std::vector<int>& crossed) const;

    const CTopologyMap& m_topology;
    std::vector<std::wstring> m_handles;
    std::unordered_map<int, std::vector<int>> m_edgeCandidates;
};
