#include "main/topology/CTopologyMap.h"

#include <algorithm>

// The search settles nodes in the order of a linear open list scanned for
// the smallest distance, ties to the earliest entry. A heap keyed by
// (distance, first entry into the list) settles them in the same order: a
// node whose distance is lowered keeps its entry, and the heap's older
// record of it is skipped as stale. The heap is 4-ary: half as deep as a
// binary one, its four children side by side in memory.

namespace {
constexpr std::size_t kOpenHeapArity = 4;

template <class Entry>
bool OpenEntryBefore(const Entry& a, const Entry& b)
{
    return a.distance < b.distance || (a.distance == b.distance && a.entry < b.entry);
}

template <class Entry>
void PushOpenEntry(std::vector<Entry>& heap, const Entry& entry)
{
    std::size_t at = heap.size();
    heap.push_back(entry);
    while (at > 0) {
        const std::size_t parent = (at - 1) / kOpenHeapArity;
        if (!OpenEntryBefore(entry, heap[parent]))
            break;
        heap[at] = heap[parent];
        at = parent;
    }
    heap[at] = entry;
}

template <class Entry>
Entry PopOpenEntry(std::vector<Entry>& heap)
{
    const Entry top = heap.front();
    const Entry last = heap.back();
    heap.pop_back();
    const std::size_t size = heap.size();
    std::size_t at = 0;
    while (size > 0) {
        const std::size_t first = at * kOpenHeapArity + 1;
        if (first >= size)
            break;
        std::size_t least = first;
        for (std::size_t child = first + 1; child < std::min(first + kOpenHeapArity, size); ++child) {
            if (OpenEntryBefore(heap[child], heap[least]))
                least = child;
        }
        if (!OpenEntryBefore(heap[least], last))
            break;
        heap[at] = heap[least];
        at = least;
    }
    if (size > 0)
        heap[at] = last;
    return top;
}
}  // namespace

void CTopologyMap::AllocPathWork()
{
    if (m_adjacencyStart.size() != m_nodes.size() + 1)
        BuildAdjacency();
    if (m_pathWork.size() == m_nodes.size() && !m_pathWork.empty())
        return;
    PathWork unreached;
    unreached.distance = m_infinity;
    m_pathWork.assign(m_nodes.size(), unreached);
    m_pathTouched.clear();
}

void CTopologyMap::FreePathWork()
{
    m_pathWork.clear();
    m_pathWork.shrink_to_fit();
    m_pathTouched.clear();
    m_openList.clear();
    m_adjacency = {};
    m_adjacencyStart = {};
}

// The search reads each node's neighbours from one flat array, in the
// order of the node's edge list, so that it visits them in the same order
// as through the edge records.
void CTopologyMap::BuildAdjacency()
{
    m_adjacencyStart.assign(1, 0);
    m_adjacencyStart.reserve(m_nodes.size() + 1);
    m_adjacency.clear();
    for (std::size_t node = 0; node < m_nodes.size(); ++node) {
        for (std::int32_t e : m_nodes[node].m_edges) {
            const CEdgeData& edge = m_edges[static_cast<std::size_t>(e)];
            const std::int32_t other = edge.m_start == static_cast<std::int32_t>(node) ? edge.m_end : edge.m_start;
            m_adjacency.push_back({other, edge.m_length});
        }
        m_adjacencyStart.push_back(static_cast<std::int32_t>(m_adjacency.size()));
    }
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
    SearchFrom(start, [target](int node) { return node == target; });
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
    SearchFrom(start, stopAfter);
}

template <class StopAfter>
void CTopologyMap::SearchFrom(int start, const StopAfter& stopAfter)
{
    AllocPathWork();
    ResetPathWork();
    std::uint32_t entries = 0;
    const auto enter = [&](std::int32_t node, double distance, std::int32_t previous) {
        PathWork& work = m_pathWork[static_cast<std::size_t>(node)];
        if (work.distance == m_infinity) {
            work.entry = entries++;
            m_pathTouched.push_back(node);
        }
        work.distance = distance;
        work.previous = previous;
        PushOpenEntry(m_openList, OpenEntry{distance, work.entry, node});
    };
    enter(start, 0.0, -1);
    while (!m_openList.empty()) {
        const OpenEntry top = PopOpenEntry(m_openList);
        PathWork& work = m_pathWork[static_cast<std::size_t>(top.node)];
        if (work.settled != 0 || top.distance != work.distance)
            continue;
        if (!(work.distance < m_infinity))
            break;
        work.settled = 1;
        const auto first = static_cast<std::size_t>(m_adjacencyStart[static_cast<std::size_t>(top.node)]);
        const auto last = static_cast<std::size_t>(m_adjacencyStart[static_cast<std::size_t>(top.node) + 1]);
        for (std::size_t i = first; i < last; ++i) {
            const Adjacent& next = m_adjacency[i];
            const PathWork& otherWork = m_pathWork[static_cast<std::size_t>(next.node)];
            const double distance = work.distance + next.length;
            if (otherWork.settled == 0 && otherWork.distance > distance)
                enter(next.node, distance, top.node);
        }
        if (stopAfter(top.node))
            break;
    }
}
