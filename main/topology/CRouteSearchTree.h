#pragma once

#include "main/topology/CRouteOpenQueue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The shortest-path tree of one start node, grown only as far as asked:
// nodes settle in the order of a linear open list scanned for the smallest
// distance, ties to the earliest entry, and the growth stops after the node
// wanted. Asked for a node further out, the tree goes on from where it
// stopped, so its nodes settle in the same order and with the same
// predecessors as in a search run anew from the start for that node: many
// routes from one start cost one search, each route the one its own search
// would find.
class CRouteSearchTree {
public:
    // A neighbour of a node, the length to it and the edge that leads there.
    struct Adjacent {
        double length;
        std::int32_t node;
        std::int32_t edge;
    };
    // The neighbours of node n are adjacent[adjacencyStart[n]] up to
    // adjacent[adjacencyStart[n + 1]].
    struct Graph {
        const Adjacent* adjacent;
        const std::int32_t* adjacencyStart;
        std::size_t adjacentCount;
    };

    // Work records for that many nodes; the tree is empty until planted.
    void Allocate(std::size_t nodeCount);
    void Release();
    std::size_t NodeCount() const { return m_pathWork.size(); }
    // Empties the tree and starts it at the node; -1 until then.
    void Plant(const Graph& graph, int start);
    int Start() const { return m_start; }
    // Grows the tree until the node settles or every node the start reaches
    // has; whether it settled.
    bool GrowTo(const Graph& graph, int target);
    // Grows the tree until stopAfter holds for a node it settles.
    void GrowUntil(const Graph& graph, const std::function<bool(int)>& stopAfter);
    bool IsSettled(int node) const { return m_pathWork[static_cast<std::size_t>(node)].distance == kSettledDistance; }
    int Previous(int node) const { return m_pathWork[static_cast<std::size_t>(node)].previous; }
    // The route from the start to a settled node, the start first.
    void PathTo(int node, std::vector<int>& path) const;
    // The nodes the tree has reached, in the order reached.
    std::size_t ReachedCount() const { return m_touchedCount; }
    int Reached(std::size_t i) const { return m_touched[i]; }

private:
    // What the tree keeps of a node, in one record of 16 bytes: relaxing an
    // edge reads and writes its far node's fields together.
    struct PathWork {
        static constexpr std::int32_t kUnreached = -1;
        // Above every distance a search reaches.
        static constexpr double kFar = 1e30;
        // The node's distance, kSettledDistance once settled.
        double distance = kFar;
        std::int32_t previous = -1;
        // The node's entry into the open list (its place in m_touched), or
        // kUnreached.
        std::int32_t entry = kUnreached;
    };
    static constexpr double kSettledDistance = -std::numeric_limits<double>::infinity();

    template <class StopAfter>
    void Grow(const Graph& graph, const StopAfter& stopAfter);

    std::vector<PathWork> m_pathWork;
    // The work records the tree changed are those of the first m_touchedCount.
    std::vector<std::int32_t> m_touched;
    std::size_t m_touchedCount = 0;
    // The open nodes' keys; a node may have older keys in it.
    CRouteOpenQueue m_openList;
    int m_start = -1;
    // The node the growth stopped after: settled, its neighbours not yet
    // reached from it, its key still the least in the open list.
    int m_stoppedAt = -1;
    double m_stoppedDistance = 0.0;
};
