#include "main/topology/CRouteSearchTree.h"

#include <algorithm>
#include <cstring>

// An open list keyed by (distance, first entry into the list) settles the
// nodes in the order of the linear list. A node whose distance is lowered is
// put in again under its first entry rather than moved: its older keys have
// larger distances, so they come out after it and are passed over. Each key
// is one 128-bit number (distance, entry, node from the high bits down),
// unique within a tree, so that keys compare as integers and any exact
// priority queue gives them out in one order.

namespace {
using RouteOpenKey = CRouteOpenQueue::Key;

// The bits of a double, flipped so that they order as the doubles do
// (-0 before +0; a search never makes -0 from +0 and lengths): a negative
// one has all its bits flipped, any other only its sign.
std::uint64_t OrderedDistanceBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const auto negative = static_cast<std::uint64_t>(static_cast<std::int64_t>(bits) >> 63);
    return bits ^ (negative | kSign);
}

RouteOpenKey MakeRouteOpenKey(double distance, std::uint32_t entry, std::int32_t node)
{
    const std::uint64_t low = (std::uint64_t{entry} << 32) | static_cast<std::uint32_t>(node);
    return (RouteOpenKey{OrderedDistanceBits(distance)} << 64) | low;
}

std::int32_t NodeOfRouteOpenKey(RouteOpenKey key)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
}
}  // namespace

void CRouteSearchTree::Allocate(std::size_t nodeCount)
{
    m_pathWork.assign(nodeCount, PathWork());
    // A tree reaches a node once.
    m_touched.assign(nodeCount, 0);
    m_touchedCount = 0;
    m_openList.Clear();
    m_start = -1;
    m_stoppedAt = -1;
}

void CRouteSearchTree::Release()
{
    m_pathWork = {};
    m_touched = {};
    m_touchedCount = 0;
    m_openList = CRouteOpenQueue();
    m_start = -1;
    m_stoppedAt = -1;
}

void CRouteSearchTree::Plant(const Graph& graph, int start)
{
    for (std::size_t i = 0; i < m_touchedCount; ++i)
        m_pathWork[static_cast<std::size_t>(m_touched[i])] = PathWork();
    m_touchedCount = 0;
    m_openList.Clear();
    // One key for the start and one for each neighbour reached along the
    // way, which the settled nodes' adjacency lists bound.
    m_openList.Reserve(graph.adjacentCount + 1);
    m_start = start;
    m_stoppedAt = -1;
    m_pathWork[static_cast<std::size_t>(start)].distance = 0.0;
    m_pathWork[static_cast<std::size_t>(start)].entry = 0;
    m_touched[m_touchedCount++] = start;
    m_openList.Push(MakeRouteOpenKey(0.0, 0, start));
}

bool CRouteSearchTree::GrowTo(const Graph& graph, int target)
{
    if (!IsSettled(target))
        Grow(graph, [target](int node) { return node == target; });
    return IsSettled(target);
}

void CRouteSearchTree::GrowUntil(const Graph& graph, const std::function<bool(int)>& stopAfter)
{
    Grow(graph, stopAfter);
}

void CRouteSearchTree::PathTo(int node, std::vector<int>& path) const
{
    path.clear();
    for (int at = node; at != -1; at = m_pathWork[static_cast<std::size_t>(at)].previous)
        path.push_back(at);
    std::reverse(path.begin(), path.end());
}

// A settled node's distance reads kSettledDistance, which no new distance
// is below: one comparison passes over settled nodes and nodes reached as
// short or shorter. Every key in the open list has a distance below
// PathWork::kFar, as no longer one passes that comparison. The growth stops
// at its last node before going on from it, and the next growth goes on
// from that node first. The open list and the count of touched nodes are
// held apart from the tree while it grows, so that they stay in registers
// instead of being read back after every store to the work records.
template <class StopAfter>
void CRouteSearchTree::Grow(const Graph& graph, const StopAfter& stopAfter)
{
    PathWork* const work = m_pathWork.data();
    std::int32_t* const touched = m_touched.data();
    std::size_t touchedCount = m_touchedCount;
    CRouteOpenQueue open = std::move(m_openList);
    const Adjacent* const adjacent = graph.adjacent;
    const std::int32_t* const adjacencyStart = graph.adjacencyStart;
    // Reaches the settled node's neighbours; its key stays in the open list
    // until a neighbour's key takes its place.
    const auto reachFrom = [&](int node, double distance) {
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
            const RouteOpenKey key = MakeRouteOpenKey(reached, static_cast<std::uint32_t>(otherWork.entry), next->node);
            if (topTaken) {
                open.Push(key);
            } else {
                open.ReplaceTop(key);
                topTaken = true;
            }
        }
        if (!topTaken)
            open.PopTop();
    };
    if (m_stoppedAt >= 0) {
        reachFrom(m_stoppedAt, m_stoppedDistance);
        m_stoppedAt = -1;
    }
    while (!open.IsEmpty()) {
        const int node = NodeOfRouteOpenKey(open.Top());
        PathWork& nodeWork = work[node];
        const double distance = nodeWork.distance;
        // A key left from before the node's distance was lowered.
        if (distance == kSettledDistance) {
            open.PopTop();
            continue;
        }
        nodeWork.distance = kSettledDistance;
        if (stopAfter(node)) {
            m_stoppedAt = node;
            m_stoppedDistance = distance;
            break;
        }
        reachFrom(node, distance);
    }
    m_touchedCount = touchedCount;
    m_openList = std::move(open);
}
