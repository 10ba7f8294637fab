#pragma once

#include "main/topology/CTopologyMap.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A map with a grid over the given plan extents (before the margin).
inline void PrepareTopologyGrid(CTopologyMap& map, double maxX, double maxY)
{
    map.ClearGraph();
    map.SetExtents(0, maxX, 0, maxY);
    map.CreateGrid();
}

inline int AddTopologyNode(CTopologyMap& map, double x, double y, double z = 0, std::uint8_t flag = 0)
{
    CNodeData node(x, y, z);
    node.m_flag = flag;
    return map.AddNode(node);
}

inline int AddTopologyEdge(CTopologyMap& map, int a, int b, double length)
{
    CEdgeData edge;
    edge.m_start = a;
    edge.m_end = b;
    edge.m_length = length;
    return map.AddEdge(edge);
}

// The search as the route rules state it: a linear open list scanned for the
// smallest distance, ties to the earliest entry, membership by linear search.
inline bool LinearListPath(const CTopologyMap& map, int start, int target, std::vector<int>& path)
{
    const double infinity = 1e30;
    const std::size_t count = map.GetNodes().size();
    std::vector<double> distance(count, infinity);
    std::vector<int> previous(count, -1);
    std::vector<char> settled(count, 0);
    std::vector<int> open{start};
    distance[static_cast<std::size_t>(start)] = 0;
    for (std::size_t round = 0; round < count; ++round) {
        double best = infinity;
        std::size_t bestAt = open.size();
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (distance[static_cast<std::size_t>(open[i])] < best) {
                best = distance[static_cast<std::size_t>(open[i])];
                bestAt = i;
            }
        }
        if (bestAt == open.size())
            break;
        const int node = open[bestAt];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(bestAt));
        settled[static_cast<std::size_t>(node)] = 1;
        for (std::int32_t e : map.GetNodes()[static_cast<std::size_t>(node)].m_edges) {
            const CEdgeData& edge = map.GetEdges()[static_cast<std::size_t>(e)];
            const int other = edge.m_start == node ? edge.m_end : edge.m_start;
            if (settled[static_cast<std::size_t>(other)])
                continue;
            if (distance[static_cast<std::size_t>(other)] > best + edge.m_length) {
                distance[static_cast<std::size_t>(other)] = best + edge.m_length;
                previous[static_cast<std::size_t>(other)] = node;
                if (std::find(open.begin(), open.end(), other) == open.end())
                    open.push_back(other);
            }
        }
        if (node == target)
            break;
    }
    path.clear();
    if (!settled[static_cast<std::size_t>(target)])
        return false;
    for (int node = target; node != -1; node = previous[static_cast<std::size_t>(node)])
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return true;
}

// A grid of nodes joined by edges of lengths 1 or 2, with extra diagonals,
// self-loops and zero-length links: full of equal-length alternatives.
inline void BuildTieHeavyGraph(CTopologyMap& map, int side, unsigned seed)
{
    PrepareTopologyGrid(map, side * 10.0, side * 10.0);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(1, 2);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            AddTopologyNode(map, column * 10.0, row * 10.0);
    }
    const auto at = [side](int row, int column) { return row * side + column; };
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int node = at(row, column);
            if (column + 1 < side && percent(random) < 90)
                AddTopologyEdge(map, node, at(row, column + 1), length(random));
            if (row + 1 < side && percent(random) < 90)
                AddTopologyEdge(map, at(row + 1, column), node, length(random));
            if (row + 1 < side && column + 1 < side && percent(random) < 20)
                AddTopologyEdge(map, node, at(row + 1, column + 1), 2);
            if (percent(random) < 5)
                AddTopologyEdge(map, node, node, 0);
            if (column + 1 < side && percent(random) < 5)
                AddTopologyEdge(map, node, at(row, column + 1), 0);
        }
    }
}

// A 6 x 6 grid of equal 10 m edges (ties everywhere), a parallel edge, a
// self-loop and a second level joined at one corner, with routes stored in
// every way a link can: plain, again without append, appended legs, through
// a via, between devices on one node, one that fails; the keys of an edge
// are read half-way, so that routes are filed both before and after.
inline void StoreSampleRoutes(CTopologyMap& map)
{
    constexpr int side = 6;
    PrepareTopologyGrid(map, 100, 100);
    for (int level = 0; level < 2; ++level) {
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column)
                AddTopologyNode(map, column * 10.0, row * 10.0, level * 4.0);
        }
    }
    const auto at = [side](int level, int row, int column) { return (level * side + row) * side + column; };
    for (int level = 0; level < 2; ++level) {
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                if (column + 1 < side)
                    map.AddEdgeBetween(at(level, row, column), at(level, row, column + 1));
                if (row + 1 < side)
                    map.AddEdgeBetween(at(level, row + 1, column), at(level, row, column));
            }
        }
    }
    AddTopologyEdge(map, at(0, 2, 2), at(0, 2, 3), 4);
    AddTopologyEdge(map, at(0, 3, 3), at(0, 3, 3), 0);
    map.AddEdgeBetween(at(0, 5, 5), at(1, 5, 5));
    const int apart = AddTopologyNode(map, 95, 95);
    map.SetUserNode(L"P1", cad::Point3d(30, 40, 0));
    std::wstring error;
    double length = 0;
    map.CalculateNodeRoute(L"1A-2B", at(0, 0, 0), at(0, 5, 5), {}, false, error, length);
    map.CalculateNodeRoute(L"1A-3C", at(0, 0, 0), at(1, 0, 0), {}, false, error, length);
    map.CalculateNodeRoute(L"1A-2B", at(0, 1, 0), at(0, 4, 5), {}, false, error, length);
    std::vector<std::wstring> keys;
    map.GetLinkKeysOfEdge(0, keys);
    map.CalculateNodeRoute(L"4D-5E", at(0, 0, 5), at(0, 2, 1), {}, false, error, length);
    map.CalculateNodeRoute(L"4D-5E", at(0, 2, 1), at(1, 3, 3), {}, true, error, length);
    map.CalculateNodeRoute(L"6F-7G", at(0, 5, 0), at(0, 0, 5), {L"P1"}, false, error, length);
    map.CalculateNodeRoute(L"8H-8H", at(0, 3, 3), at(0, 3, 3), {}, false, error, length);
    map.CalculateNodeRoute(L"9J-9K", at(0, 0, 0), apart, {}, false, error, length);
}
