#pragma once

#include "main/topology/CCableData.h"
#include "main/topology/CNodeData.h"
#include "main/topology/Utf16KeyEqual.h"
#include "main/topology/Utf16KeyHash.h"

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The stored routes of device links, found by key through a hash. A route
// holds its nodes by index; the points of a route that was computed are
// those of its nodes, copied only when the graph they lie on goes. The key
// order the topology file and the callers see (by UTF-16 units) is made
// when asked, not kept while routes are stored.
class CTopologyRouteStore {
public:
    struct Route {
        std::vector<std::int32_t> path;  // node indexes from one device's node to the other's
        // One per node of path when they are kept (read from a file, or
        // copied before the graph went); empty: the points of path's nodes.
        cad::Point3dArray points;
        std::wstring text;  // kept by the file, empty as built
        double length = 0.0;
    };
    using Entry = std::pair<const std::wstring, Route>;

    // The route under the key and whether it was added (empty) now.
    std::pair<Route*, bool> Emplace(const std::wstring& key);
    const Entry* Find(const std::wstring& key) const;
    Entry* Find(const std::wstring& key);
    bool Erase(const std::wstring& key);
    void Clear();
    bool IsEmpty() const { return m_routes.empty(); }
    std::size_t GetCount() const { return m_routes.size(); }
    void Swap(CTopologyRouteStore& other);
    // Every route with its key, in the keys' UTF-16 order.
    const std::vector<const Entry*>& InKeyOrder() const;

    // The point of the route's node at a place on its path.
    static cad::Point3d PointAt(const Route& route, std::size_t at, const std::vector<CNodeData>& nodes);
    // The route as the callers take it, with a point for every node.
    static CCableData ToCableData(const Entry& entry, const std::vector<CNodeData>& nodes);
    // Copies the nodes' points into every route that reads them from the
    // nodes, before these go.
    void KeepPoints(const std::vector<CNodeData>& nodes);

private:
    std::unordered_map<std::wstring, Route, Utf16KeyHash, Utf16KeyEqual> m_routes;
    // The entries in key order; empty and stale once a route is added or erased.
    mutable std::vector<const Entry*> m_keyOrder;
    mutable bool m_keyOrderValid = true;
};
