#include "main/topology/CTopologyMap.h"

#include "host/geometry/LineSeg3d.h"

bool CTopologyMap::FindEntity(int drawing, const cad::Handle& handle, int& index) const
{
    for (std::size_t i = 0; i < m_entities.size(); ++i)
        if (m_entities[i].m_drawing == drawing && m_entities[i].m_handle == handle) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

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
