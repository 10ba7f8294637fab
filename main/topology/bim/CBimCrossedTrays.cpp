#include "main/topology/bim/CBimCrossedTrays.h"

#include "main/topology/CTopologyMap.h"

#include "common/base/CStringUtil.h"

#include <cstdint>

CBimCrossedTrays::CBimCrossedTrays(const CTopologyMap& topology, std::vector<std::wstring> candidateHandles)
    : m_topology(topology), m_handles(std::move(candidateHandles))
{
    // The first entity of drawing 0 under a handle stands for it.
    std::unordered_map<std::wstring, const CEntityData*> entities;
    for (const CEntityData& entity : topology.GetEntities())
        if (entity.m_drawing == 0)
            entities.emplace(entity.m_handle.toString(), &entity);
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        const auto found = entities.find(m_handles[i]);
        if (found == entities.end())
            continue;
        for (const std::int32_t nEdge : found->second->m_edges)
            m_edgeCandidates[nEdge].push_back(static_cast<int>(i));
    }
}

CBimCrossedTrays::~CBimCrossedTrays() = default;

void CBimCrossedTrays::MarkEdge(int nEdge, std::vector<bool>& crossed) const
{
    const auto found = m_edgeCandidates.find(nEdge);
    if (found == m_edgeCandidates.end())
        return;
    for (const int nCandidate : found->second)
        crossed[static_cast<std::size_t>(nCandidate)] = true;
}

std::wstring CBimCrossedTrays::Of(const cad::Point3dArray& route) const
{
    std::vector<bool> crossed(m_handles.size(), false);
    for (std::size_t i = 1; i < route.size(); ++i) {
        const int nFirst = m_topology.FindNode(route[i - 1], 0);
        const int nSecond = m_topology.FindNode(route[i], 0);
        if (nFirst < 0 || nSecond < 0)
            continue;
        MarkEdge(m_topology.GetEdgeIndex(nFirst, nSecond), crossed);
        MarkEdge(m_topology.GetEdgeIndex(nSecond, nFirst), crossed);
    }
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (crossed[i])
            names.push_back(m_handles[i]);
    return CStringUtil::Join(names, L",");
}
