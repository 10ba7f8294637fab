#include "main/topology/CTopologyMap.h"

#include <algorithm>
#include <cstring>

// The search settles nodes in the order of a linear open list scanned for
// the smallest distance, ties to the earliest entry. An open list keyed by
// (distance, first entry into the list) settles them in the same order. A
// node whose distance is lowered is put in again under its first entry
// rather than moved: its older keys have larger distances, so they come out
// after it and are passed over. Each key is one 128-bit number (distance,
// entry, node from the high bits down), unique within a search, so that
// keys compare as integers and any exact priority queue gives them out in
// one order.

namespace {
using OpenKey = CRouteOpenQueue::Key;

// The bits of a double, flipped so that they order as the doubles do
// (-0 before +0; a search never makes -0 from +0 and lengths): a negative
// one has all its bits flipped, any other only its sign.
std::uint64_t OrderedBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const auto negative = static_cast<std::uint64_t>(static_cast<std::int64_t>(bits) >> 63);
    return bits ^ (negative | kSign);
}

OpenKey MakeOpenKey(double distance, std::uint32_t entry, std::int32_t node)
{
    const std::uint64_t low = (std::uint64_t{entry} << 32) | static_cast<std::uint32_t>(node);
    return (OpenKey{OrderedBits(distance)} << 64) | low;
}

std::int32_t NodeOfKey(OpenKey key)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
}
}  // namespace

void CTopologyMap::AllocPathWork()
{
    EnsureAdjacency();
    if (m_pathWork.size() == m_nodes.size() && !m_pathWork.empty())
        return;
    m_pathWork.assign(m_nodes.size(), PathWork());
    // A search touches a node once.
    m_pathTouched.assign(m_nodes.size(), 0);
    m_touchedCount = 0;
    m_openList.Clear();
}

void CTopologyMap::FreePathWork()
{
    m_pathWork.clear();
    m_pathWork.shrink_to_fit();
    m_pathTouched = {};
    m_openList = CRouteOpenQueue();
    m_touchedCount = 0;
    m_adjacencyStart = {};
    m_adjacent = {};
}

// The search reads each node's neighbours and the lengths to them from one
// flat array, in the order of the node's edge list, so that it visits them
// in the same order as through the edge records.
void CTopologyMap::BuildAdjacency()
{
    m_adjacencyStart.assign(1, 0);
    m_adjacencyStart.reserve(m_nodes.size() + 1);
    m_adjacent.clear();
    m_adjacent.reserve(2 * m_edges.size());
    for (std::size_t node = 0; node < m_nodes.size(); ++node) {
        for (std::int32_t e : m_nodes[node].m_edges) {
            const CEdgeData& edge = m_edges[static_cast<std::size_t>(e)];
            m_adjacent.push_back({edge.m_length, edge.m_start == static_cast<std::int32_t>(node) ? edge.m_end : edge.m_start, e});
        }
        m_adjacencyStart.push_back(static_cast<std::int32_t>(m_adjacent.size()));
    }
}

void CTopologyMap::EnsureAdjacency()
{
    if (m_adjacencyStart.size() != m_nodes.size() + 1)
        BuildAdjacency();
}

std::int32_t CTopologyMap::FirstAdjacentTo(int a, int b) const
{
    if (a == b || !IsNodeIndex(a))
        return -1;
    const auto first = m_adjacent.begin() + m_adjacencyStart[static_cast<std::size_t>(a)];
    const auto last = m_adjacent.begin() + m_adjacencyStart[static_cast<std::size_t>(a) + 1];
    const auto found = std::find_if(first, last, [b](const Adjacent& adjacent) { return adjacent.node == b; });
    return found == last ? -1 : static_cast<std::int32_t>(found - m_adjacent.begin());
}

bool CTopologyMap::IsSettled(int node) const
{
    return m_pathWork[static_cast<std::size_t>(node)].distance == kSettledDistance;
}

void CTopologyMap::ResetPathWork()
{
    for (std::size_t i = 0; i < m_touchedCount; ++i) {
        m_pathWork[static_cast<std::size_t>(m_pathTouched[i])] = PathWork();
    }
    m_touchedCount = 0;
    m_openList.Clear();
}

bool CTopologyMap::FindPath(int start, int target, std::vector<int>& path)
{
    path.clear();
    if (!IsNodeIndex(start) || !IsNodeIndex(target))
        return false;
    SearchFrom(start, [target](int node) { return node == target; });
    if (!IsSettled(target))
        return false;
    for (int node = target; node != -1; node = m_pathWork[static_cast<std::size_t>(node)].previous)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return true;
}

void CTopologyMap::RunSearch(int start, const std::function<bool(int)>& stopAfter)
{
    SearchFrom(start, stopAfter);
}

// A settled node's distance reads kSettledDistance, which no new distance
// is below: one comparison passes over settled nodes and nodes reached as
// short or shorter. Every key in the open list has a distance below
// PathWork::kFar, as no longer one passes that comparison. The search stops
// at its last node before going on from it. The open list and the count of
// touched nodes are held apart from the map while it runs, so that they
// stay in registers instead of being read back after every store to the
// work records.
template <class StopAfter>
void CTopologyMap::SearchFrom(int start, const StopAfter& stopAfter)
{
    AllocPathWork();
    ResetPathWork();
    PathWork* const work = m_pathWork.data();
    std::int32_t* const touched = m_pathTouched.data();
    std::size_t touchedCount = 0;
    CRouteOpenQueue open = std::move(m_openList);
    // One key for the start and one for each neighbour reached along the
    // way, which the settled nodes' adjacency lists bound.
    open.Reserve(m_adjacent.size() + 1);
    work[start].distance = 0.0;
    work[start].entry = 0;
    touched[touchedCount++] = start;
    open.Push(MakeOpenKey(0.0, 0, start));
    const Adjacent* const adjacent = m_adjacent.data();
    const std::int32_t* const adjacencyStart = m_adjacencyStart.data();
    while (!open.IsEmpty()) {
        const int node = NodeOfKey(open.Top());
        PathWork& nodeWork = work[node];
        const double distance = nodeWork.distance;
        // A key left from before the node's distance was lowered.
        if (distance == kSettledDistance) {
            open.PopTop();
            continue;
        }
        nodeWork.distance = kSettledDistance;
        if (stopAfter(node))
            break;
        // The node's key stays in the open list until a neighbour's key takes its place.
        bool topTaken = false;
        const Adjacent* const last = adjacent + adjacencyStart[node + 1];
        for (const Adjacent* next = adjacent + adjacencyStart[node]; next != last; ++next) {
            const double reached = distance + next->length;
            PathWork& otherWork = work[next->node];
            if (!(otherWork.distance > reached))
                continue;
            otherWork.distance = reached;
            otherWork.previous = node;
            if (otherWork.entry == PathWork::kUnreached) {
                otherWork.entry = static_cast<std::int32_t>(touchedCount);
                touched[touchedCount++] = next->node;
                // Its neighbours are read when it is settled, a few keys later.
                __builtin_prefetch(adjacent + adjacencyStart[next->node]);
            }
            const OpenKey key = MakeOpenKey(reached, static_cast<std::uint32_t>(otherWork.entry), next->node);
            if (topTaken) {
                open.Push(key);
            } else {
                open.ReplaceTop(key);
                topTaken = true;
            }
        }
        if (!topTaken)
            open.PopTop();
    }
    m_touchedCount = touchedCount;
    m_openList = std::move(open);
}
