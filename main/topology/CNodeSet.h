#pragma once

#include "main/topology/CNodeData.h"
#include "main/topology/CNodeXIndex.h"

#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Nodes gathered while pipes are added, with an index sorted by x that fixes
// which node a pipe end finds, and a filing of the nodes by plan cells that
// keeps the lookup short where many nodes share an x.
class CNodeSet {
public:
    void Add(const CNodeData& node);
    // Position in the x-index at which x belongs (see the bisection in the .cpp).
    std::size_t Search(double x) const;
    // Index into the set of the first node within 0.01 of the point, walking
    // the x-index from Search's position while x stays within 0.01; -1 when
    // none.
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
    // The nodes within 0.01 of the point on every axis, wherever they stand
    // in the x-index.
    std::vector<int> NearNodes(const cad::Point3d& point) const;

    std::vector<CNodeData> m_node;
    CNodeXIndex m_index;  // (x, index into m_node), sorted by x
    std::unordered_map<std::uint64_t, int> m_cellLast;  // by plan cell: the last node filed there
    std::vector<int> m_cellPrevious;  // by node: the node filed before it in its cell, or -1
};
