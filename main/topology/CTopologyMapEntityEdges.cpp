/*
 * Looks up the edges that belong to an object of a drawing, and the object behind an edge. An
 * object is known by its drawing number and handle; FindEntity turns these into an index in
 * m_entities, and that record's m_edges leads on to the edges. GetPipeOfEdge goes the opposite
 * way, from an edge to its first record.
 */
#include "main/topology/CTopologyMap.h"

#include "host/database/ObjectGuard.h"
#include "host/database/Entity.h"
#include "host/geometry/LineSeg3d.h"

// Both values must match, because handles are unique only within one drawing. The scan is linear
// and the first match wins; index is left as it was when nothing is found.
bool CTopologyMap::FindEntity(int drawing, const cad::Handle& handle, int& index) const
{
    for (std::size_t i = 0; i < m_entities.size(); ++i)
        if (m_entities[i].m_drawing == drawing && m_entities[i].m_handle == handle) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// The entity index is not checked, so it must be a valid one. segments is emptied first while
// edges is appended to, so the two match by position only if edges comes in empty.
void CTopologyMap::GetEntityEdges(int entity, std::vector<int>& edges, std::vector<cad::LineSeg3d>& segments) const
{
    segments.clear();
    for (const std::int32_t edge : m_entities[static_cast<std::size_t>(entity)].m_edges) {
        edges.push_back(edge);
        const CEdgeData& data = m_edges[static_cast<std::size_t>(edge)];
        segments.emplace_back(m_nodes[static_cast<std::size_t>(data.m_start)].GetPoint(),
            m_nodes[static_cast<std::size_t>(data.m_end)].GetPoint());
    }
}

// True means the object has a record, even if no keys come back; keys is emptied in every other
// case.
bool CTopologyMap::GetEntityLinkKeys(int drawing, const cad::Entity* entity, std::vector<std::wstring>& keys) const
{
    keys.clear();
    if (entity == nullptr || drawing < 0 || static_cast<std::size_t>(drawing) >= m_drawingFiles.size())
        return false;
    int record = -1;
    if (!FindEntity(drawing, entity->handle(), record))
        return false;
    keys = DistinctSortedKeys(m_entities[static_cast<std::size_t>(record)].m_edges);
    return true;
}

bool CTopologyMap::GetEntityLinkKeys(int drawing, cad::ObjectId entity, std::vector<std::wstring>& keys) const
{
    keys.clear();
    // The guard stays in scope until the call below returns, so the entity is still open while its
    // handle is read.
    cad::ObjectGuard<cad::Entity> opened(entity, cad::OpenMode::forRead);
    if (opened.openStatus() != cad::Status::ok)
        return false;
    return GetEntityLinkKeys(drawing, opened.object(), keys);
}

// False covers both an unknown object and one without edges; edge is then unchanged.
bool CTopologyMap::GetFirstEntityEdge(int drawing, const cad::Handle& handle, int& edge) const
{
    int record = -1;
    if (!FindEntity(drawing, handle, record) || m_entities[static_cast<std::size_t>(record)].m_edges.empty())
        return false;
    edge = m_entities[static_cast<std::size_t>(record)].m_edges.front();
    return true;
}

bool CTopologyMap::GetPipeOfEdge(int edge, int& drawing, cad::Handle& handle) const
{
    if (edge < 0 || static_cast<std::size_t>(edge) >= m_edges.size())
        return false;
    const CEdgeData& data = m_edges[static_cast<std::size_t>(edge)];
    // Only a cablePath edge with at least one record has an answer; drawing and handle stay
    // untouched otherwise.
    if (data.m_kind != TopologyEdgeKind::cablePath || data.m_entities.empty())
        return false;
    const CEntityData& record = m_entities[static_cast<std::size_t>(data.m_entities.front())];
    drawing = record.m_drawing;
    handle = record.m_handle;
    return true;
}
