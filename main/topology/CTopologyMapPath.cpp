#include "main/topology/CTopologyMap.h"

#include <algorithm>
#include <cstring>

void CTopologyMap::AllocPathWork()
{
    EnsureAdjacency();
    if (m_search.NodeCount() == m_nodes.size() && !m_nodes.empty())
        return;
    DropKeptTrees();
    m_search.Allocate(m_nodes.size());
}

void CTopologyMap::FreePathWork()
{
    DropKeptTrees();
    m_search.Release();
    m_adjacencyStart = {};
    m_adjacent = {};
}

void CTopologyMap::DropKeptTrees()
{
    m_keptTrees.clear();
    m_searchedStarts.clear();
    m_lastSearch = &m_search;
}

CRouteSearchTree::Graph CTopologyMap::SearchGraph() const
{
    return {m_adjacent.data(), m_adjacencyStart.data(), m_adjacent.size()};
}

// The search reads each node's neighbours and the lengths to them from one
// flat array, in the order of the node's edge list, so that it visits them
// in the same order as through the edge records.
void CTopologyMap::BuildAdjacency()
{
    // Trees grown over the former graph no longer hold.
    DropKeptTrees();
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
    return m_lastSearch->IsSettled(node);
}

bool CTopologyMap::FindPath(int start, int target, std::vector<int>& path)
{
    path.clear();
    if (!IsNodeIndex(start) || !IsNodeIndex(target))
        return false;
    AllocPathWork();
    CRouteSearchTree& tree = TreeFrom(start);
    m_lastSearch = &tree;
    if (!tree.GrowTo(SearchGraph(), target))
        return false;
    tree.PathTo(target, path);
    return true;
}

// A start asked for a second time is taken for one that serves many
// routes (a controller feeding its loops), and its tree is kept for the
// next; other starts, a loop's devices each feeding the next, share the
// scratch tree.
CRouteSearchTree& CTopologyMap::TreeFrom(int start)
{
    const auto kept = std::find_if(m_keptTrees.begin(), m_keptTrees.end(),
                                   [start](const std::unique_ptr<CRouteSearchTree>& tree) { return tree->Start() == start; });
    if (kept != m_keptTrees.end()) {
        std::rotate(m_keptTrees.begin(), kept, kept + 1);
        return *m_keptTrees.front();
    }
    if (m_searchedStarts.insert(start).second) {
        m_search.Plant(SearchGraph(), start);
        return m_search;
    }
    std::unique_ptr<CRouteSearchTree> tree;
    if (m_keptTrees.size() < kKeptSearchTrees) {
        tree = std::make_unique<CRouteSearchTree>();
        tree->Allocate(m_nodes.size());
    } else {
        // The tree used longest ago makes room.
        tree = std::move(m_keptTrees.back());
        m_keptTrees.pop_back();
    }
    tree->Plant(SearchGraph(), start);
    m_keptTrees.insert(m_keptTrees.begin(), std::move(tree));
    return *m_keptTrees.front();
}

void CTopologyMap::RunSearch(int start, const std::function<bool(int)>& stopAfter)
{
    AllocPathWork();
    m_lastSearch = &m_search;
    m_search.Plant(SearchGraph(), start);
    m_search.GrowUntil(SearchGraph(), stopAfter);
}
