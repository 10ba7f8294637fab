#pragma once

#include "main/topology/CNodeData.h"
#include "main/topology/CNodeXIndex.h"

#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <cstddef>
#include <vector>

// Nodes gathered while pipes are added, with an index sorted by x that keeps
// the lookup of a pipe end to a short walk.
class CNodeSet {
public:
    void Add(const CNodeData& node);
    // Position in the x-index at which x belongs (see the bisection in the .cpp).
    std::size_t Search(double x) const;
    // Index into the set of the first node within 0.01 of the point, walking
    // from Search's position; -1 when none.
    int Find(const cad::Point3d& point) const;
    std::vector<CNodeData> FindAllInPlan(const cad::Point2d& point) const;
    bool ExistsInPlan(const cad::Point2d& point) const { return !FindAllInPlan(point).empty(); }
    std::vector<cad::Point2d> GetDistinctPlanPoints() const;
    // A bad index prints a message and answers a default node.
    CNodeData GetNode(int index) const;
    std::size_t Size() const { return m_node.size(); }
    void Clear();

private:
    double EntryX(std::size_t position) const { return m_index[position].first; }

    std::vector<CNodeData> m_node;
    CNodeXIndex m_index;  // (x, index into m_node), sorted by x
};
