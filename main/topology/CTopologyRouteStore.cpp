/*
 * Keeps the routes in a hash map and, beside it, a list of pointers to the same entries sorted by
 * key. Adding or erasing a key only marks the list stale, and InKeyOrder sorts it again when next
 * asked. Entries keep their address while the map grows, so changing a route in place leaves the
 * list valid.
 */
#include "main/topology/CTopologyRouteStore.h"

#include "main/topology/Utf16KeyLess.h"

#include <algorithm>

std::pair<CTopologyRouteStore::Route*, bool> CTopologyRouteStore::Emplace(const std::wstring& key)
{
    // A route already under the key is returned as it stands, not emptied; the order goes stale
    // only for a new key.
    const auto [entry, added] = m_routes.try_emplace(key);
    if (added)
        m_keyOrderValid = false;
    return {&entry->second, added};
}

const CTopologyRouteStore::Entry* CTopologyRouteStore::Find(const std::wstring& key) const
{
    const auto found = m_routes.find(key);
    return found == m_routes.end() ? nullptr : &*found;
}

CTopologyRouteStore::Entry* CTopologyRouteStore::Find(const std::wstring& key)
{
    const auto found = m_routes.find(key);
    return found == m_routes.end() ? nullptr : &*found;
}

bool CTopologyRouteStore::Erase(const std::wstring& key)
{
    if (m_routes.erase(key) == 0)
        return false;
    m_keyOrderValid = false;
    return true;
}

void CTopologyRouteStore::Clear()
{
    m_routes.clear();
    m_keyOrder.clear();
    m_keyOrderValid = true;
}

void CTopologyRouteStore::Swap(CTopologyRouteStore& other)
{
    // Swapping the maps leaves the entries where they are in memory, so each pointer list stays
    // right as long as it goes with its map.
    m_routes.swap(other.m_routes);
    m_keyOrder.swap(other.m_keyOrder);
    std::swap(m_keyOrderValid, other.m_keyOrderValid);
}

const std::vector<const CTopologyRouteStore::Entry*>& CTopologyRouteStore::InKeyOrder() const
{
    if (!m_keyOrderValid) {
        m_keyOrder.clear();
        m_keyOrder.reserve(m_routes.size());
        for (const Entry& entry : m_routes)
            m_keyOrder.push_back(&entry);
        std::sort(m_keyOrder.begin(), m_keyOrder.end(),
            [](const Entry* a, const Entry* b) { return Utf16KeyLess()(a->first, b->first); });
        m_keyOrderValid = true;
    }
    return m_keyOrder;
}

cad::Point3d CTopologyRouteStore::PointAt(const Route& route, std::size_t at, const std::vector<CNodeData>& nodes)
{
    if (at < route.points.size())
        return route.points[at];
    const auto node = static_cast<std::size_t>(route.path[at]);
    // The cast turns a negative index into a huge unsigned one, so -1, like an index past the
    // nodes, gives the default point.
    return node < nodes.size() ? nodes[node].GetPoint() : cad::Point3d();
}

CCableData CTopologyRouteStore::ToCableData(const Entry& entry, const std::vector<CNodeData>& nodes)
{
    const Route& route = entry.second;
    CCableData data;
    data.m_key = entry.first;
    data.m_text = route.text;
    data.m_path = route.path;
    data.m_length = route.length;
    data.m_points.reserve(route.path.size());
    for (std::size_t at = 0; at < route.path.size(); ++at)
        data.m_points.push_back(PointAt(route, at, nodes));
    return data;
}

void CTopologyRouteStore::KeepPoints(const std::vector<CNodeData>& nodes)
{
    for (auto& [key, route] : m_routes) {
        if (route.points.size() == route.path.size())
            continue;
        // Built apart and swapped in at the end, because PointAt still reads route.points while
        // the new list grows.
        cad::Point3dArray points;
        points.reserve(route.path.size());
        for (std::size_t at = 0; at < route.path.size(); ++at)
            points.push_back(PointAt(route, at, nodes));
        route.points.swap(points);
    }
}
