#include "main/topology/CTopologyMap.h"

#include <algorithm>
#include <cstring>

// The search settles nodes in the order of a linear open list scanned for
// the smallest distance, ties to the earliest entry. A heap keyed by
// (distance, first entry into the list) settles them in the same order: a
// node whose distance is lowered keeps its entry and moves up from its
// place in the heap. The heap is 4-ary: half as deep as a binary one, its
// four children side by side in memory. Each key is one 128-bit number
// (distance, entry, node from the high bits down), so that a comparison is
// one integer comparison without branches on the many equal distances.

namespace {
// As OpenKey.
using OpenKey = unsigned __int128;
constexpr std::size_t kOpenHeapArity = 4;

// The bits of a double, flipped so that they order as the doubles do
// (-0 before +0; a search never makes -0 from +0 and lengths).
std::uint64_t OrderedBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

OpenKey MakeOpenKey(double distance, std::uint32_t entry, std::int32_t node)
{
    return (OpenKey{OrderedBits(distance)} << 64) | (OpenKey{entry} << 32) |
           static_cast<std::uint32_t>(node);
}

// The same key with another distance.
OpenKey WithDistance(OpenKey key, double distance)
{
    return (OpenKey{OrderedBits(distance)} << 64) | static_cast<std::uint64_t>(key);
}

// a < b as 0 or 1, from both halves with bit operations, which the compiler
// keeps free of branches.
std::size_t KeyBefore(OpenKey a, OpenKey b)
{
    const auto aHigh = static_cast<std::uint64_t>(a >> 64), bHigh = static_cast<std::uint64_t>(b >> 64);
    const auto aLow = static_cast<std::uint64_t>(a), bLow = static_cast<std::uint64_t>(b);
    return static_cast<std::size_t>(aHigh < bHigh) | (static_cast<std::size_t>(aHigh == bHigh) & static_cast<std::size_t>(aLow < bLow));
}

// The place of the least of a node's children. Four children are compared
// as a tournament of pairs, whose outcomes select without branching: on
// the search's many equal distances a branch would be mispredicted often.
std::size_t LeastChild(const OpenKey* children, std::size_t count)
{
    if (count == kOpenHeapArity) {
        const std::size_t left = KeyBefore(children[1], children[0]);
        const std::size_t right = 2 + KeyBefore(children[3], children[2]);
        const std::size_t rightWins = KeyBefore(children[right], children[left]);
        return left + rightWins * (right - left);
    }
    std::size_t least = 0;
    for (std::size_t child = 1; child < count; ++child)
        least = children[child] < children[least] ? child : least;
    return least;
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
    PathWork unreached;
    unreached.distance = m_infinity;
    m_pathWork.assign(m_nodes.size(), unreached);
    // A search touches a node once and holds it in the heap once at most.
    m_pathTouched.assign(m_nodes.size(), 0);
    m_openList.assign(m_nodes.size(), 0);
    m_touchedCount = 0;
    m_openCount = 0;
}

void CTopologyMap::FreePathWork()
{
    m_pathWork.clear();
    m_pathWork.shrink_to_fit();
    m_pathTouched = {};
    m_openList = {};
    m_touchedCount = 0;
    m_openCount = 0;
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
            m_adjacency.push_back({other, e, edge.m_length});
        }
        m_adjacencyStart.push_back(static_cast<std::int32_t>(m_adjacency.size()));
    }
}

void CTopologyMap::EnsureAdjacency()
{
    if (m_adjacencyStart.size() != m_nodes.size() + 1)
        BuildAdjacency();
}

const CTopologyMap::Adjacent* CTopologyMap::FirstAdjacentTo(int a, int b) const
{
    if (a == b || !IsNodeIndex(a))
        return nullptr;
    const Adjacent* first = m_adjacency.data() + m_adjacencyStart[static_cast<std::size_t>(a)];
    const Adjacent* last = m_adjacency.data() + m_adjacencyStart[static_cast<std::size_t>(a) + 1];
    const Adjacent* found = std::find_if(first, last, [b](const Adjacent& next) { return next.node == b; });
    return found == last ? nullptr : found;
}

void CTopologyMap::ResetPathWork()
{
    for (std::size_t i = 0; i < m_touchedCount; ++i) {
        PathWork& work = m_pathWork[static_cast<std::size_t>(m_pathTouched[i])];
        work.distance = m_infinity;
        work.previous = -1;
        work.heapSlot = PathWork::kUnreached;
    }
    m_touchedCount = 0;
    m_openCount = 0;
}

bool CTopologyMap::FindPath(int start, int target, std::vector<int>& path)
{
    path.clear();
    if (!IsNodeIndex(start) || !IsNodeIndex(target))
        return false;
    SearchFrom(start, [target](int node) { return node == target; });
    if (!m_pathWork[static_cast<std::size_t>(target)].IsSettled())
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

void CTopologyMap::Touch(int node)
{
    m_pathTouched[m_touchedCount++] = node;
}

void CTopologyMap::PlaceOpenKey(std::size_t at, OpenKey key)
{
    m_openList[at] = key;
    m_pathWork[static_cast<std::size_t>(NodeOfKey(key))].heapSlot = static_cast<std::int32_t>(at);
}

void CTopologyMap::SiftOpenKeyUp(std::size_t at, OpenKey key)
{
    while (at > 0) {
        const std::size_t parent = (at - 1) / kOpenHeapArity;
        if (!(key < m_openList[parent]))
            break;
        PlaceOpenKey(at, m_openList[parent]);
        at = parent;
    }
    PlaceOpenKey(at, key);
}

int CTopologyMap::PopOpenNode()
{
    const OpenKey top = m_openList[0];
    const std::size_t size = --m_openCount;
    const OpenKey last = m_openList[size];
    if (size == 0)
        return NodeOfKey(top);
    std::size_t at = 0;
    for (;;) {
        const std::size_t first = at * kOpenHeapArity + 1;
        if (first >= size)
            break;
        const std::size_t least = first + LeastChild(&m_openList[first], std::min(kOpenHeapArity, size - first));
        if (!(m_openList[least] < last))
            break;
        PlaceOpenKey(at, m_openList[least]);
        at = least;
    }
    PlaceOpenKey(at, last);
    return NodeOfKey(top);
}

template <class StopAfter>
void CTopologyMap::SearchFrom(int start, const StopAfter& stopAfter)
{
    AllocPathWork();
    ResetPathWork();
    std::uint32_t entries = 0;
    m_pathWork[static_cast<std::size_t>(start)].distance = 0.0;
    Touch(start);
    PlaceOpenKey(m_openCount++, MakeOpenKey(0.0, entries++, start));
    while (m_openCount != 0) {
        const int node = PopOpenNode();
        PathWork& work = m_pathWork[static_cast<std::size_t>(node)];
        if (!(work.distance < m_infinity))
            break;
        work.heapSlot = PathWork::kSettled;
        const Adjacent* next = m_adjacency.data() + m_adjacencyStart[static_cast<std::size_t>(node)];
        const Adjacent* last = m_adjacency.data() + m_adjacencyStart[static_cast<std::size_t>(node) + 1];
        for (; next != last; ++next) {
            PathWork& nextWork = m_pathWork[static_cast<std::size_t>(next->node)];
            const double distance = work.distance + next->length;
            if (!(nextWork.distance > distance) || nextWork.IsSettled())
                continue;
            nextWork.distance = distance;
            nextWork.previous = node;
            if (nextWork.heapSlot == PathWork::kUnreached) {
                Touch(next->node);
                SiftOpenKeyUp(m_openCount++, MakeOpenKey(distance, entries++, next->node));
            } else {
                const auto slot = static_cast<std::size_t>(nextWork.heapSlot);
                SiftOpenKeyUp(slot, WithDistance(m_openList[slot], distance));
            }
        }
        if (stopAfter(node))
            break;
    }
}
