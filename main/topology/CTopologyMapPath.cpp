#include "main/topology/CTopologyMap.h"

#include <algorithm>

// The search settles nodes in the order of a linear open list scanned for
// the smallest distance, ties to the earliest entry. A binary heap keyed by
// (distance, first entry into the list) settles them in the same order: a
// node whose distance is lowered keeps its entry, and the heap's older
// record of it is skipped as stale.

namespace {
bool OpenEntryAfter(double distanceA, std::uint32_t entryA, double distanceB, std::uint32_t entryB)
{
    return distanceA > distanceB || (distanceA == distanceB && entryA > entryB);
}
}  // namespace

void CTopologyMap::AllocPathWork()
{
    if (m_pathWork.size() == m_nodes.size() && !m_pathWork.empty())
        return;
    m_pathWork.assign(m_nodes.size(), PathWork{});
    for (std::size_t i = 0; i < m_pathWork.size(); ++i) {
        m_pathWork[i].node = static_cast<std::int32_t>(i);
        m_pathWork[i].distance = m_infinity;
    }
    m_pathTouched.clear();
}

void CTopologyMap::FreePathWork()
{
    m_pathWork.clear();
    m_pathWork.shrink_to_fit();
    m_pathTouched.clear();
    m_openList.clear();
}

void CTopologyMap::ResetPathWork()
{
    for (std::int32_t node : m_pathTouched) {
        PathWork& work = m_pathWork[static_cast<std::size_t>(node)];
        work.settled = 0;
        work.distance = m_infinity;
        work.previous = -1;
    }
    m_pathTouched.clear();
    m_openList.clear();
}

bool CTopologyMap::FindPath(int start, int target, std::vector<int>& path)
{
    path.clear();
    if (!IsNodeIndex(start) || !IsNodeIndex(target))
        return false;
    RunSearch(start, [target](int node) { return node == target; });
    if (m_pathWork[static_cast<std::size_t>(target)].settled == 0)
        return false;
    path = PathToStart(target);
    std::reverse(path.begin(), path.end());
    return true;
}

std::vector<int> CTopologyMap::PathToStart(int node) const
{
    std::vector<int> path;
    for (; node != -1; node = m_pathWork[static_cast<std::size_t>(node)].previous)
        path.push_back(node);
    return path;
}

void CTopologyMap::RunSearch(int start, const std::function<bool(int)>& stopAfter)
{
    AllocPathWork();
    ResetPathWork();
    const auto heapAfter = [](const OpenEntry& a, const OpenEntry& b) {
        return OpenEntryAfter(a.distance, a.entry, b.distance, b.entry);
    };
    std::uint32_t entries = 0;
    const auto enter = [&](std::int32_t node, double distance, std::int32_t previous) {
        PathWork& work = m_pathWork[static_cast<std::size_t>(node)];
        if (work.distance == m_infinity) {
            work.entry = entries++;
            m_pathTouched.push_back(node);
        }
        work.distance = distance;
        work.previous = previous;
        m_openList.push_back({distance, work.entry, node});
        std::push_heap(m_openList.begin(), m_openList.end(), heapAfter);
    };
    enter(start, 0.0, -1);
    while (!m_openList.empty()) {
        std::pop_heap(m_openList.begin(), m_openList.end(), heapAfter);
        const OpenEntry top = m_openList.back();
        m_openList.pop_back();
        PathWork& work = m_pathWork[static_cast<std::size_t>(top.node)];
        if (work.settled != 0 || top.distance != work.distance)
            continue;
        if (!(work.distance < m_infinity))
            break;
        work.settled = 1;
        for (std::int32_t e : m_nodes[static_cast<std::size_t>(top.node)].m_edges) {
            const CEdgeData& edge = m_edges[static_cast<std::size_t>(e)];
            const std::int32_t other = edge.m_start == top.node ? edge.m_end : edge.m_start;
            const PathWork& otherWork = m_pathWork[static_cast<std::size_t>(other)];
            const double distance = work.distance + edge.m_length;
            if (otherWork.settled == 0 && otherWork.distance > distance)
                enter(other, distance, top.node);
        }
        if (stopAfter(top.node))
            break;
    }
}
