/*
 * Turns a cable route into the list of trays and fittings it follows. The constructor goes from
 * handle to entity to edge numbers and builds a reverse index from edge to candidate positions,
 * which Of reads for neighbouring route points. The topology is held by reference, so it must
 * outlive this object and keep its edge numbers.
 */
#include "main/topology/bim/CBimCrossedTrays.h"

#include "main/topology/CTopologyMap.h"

#include "common/base/CStringUtil.h"

#include <algorithm>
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
        // A handle without an entity keeps its position in the list but gets no edges, so no route
        // reports it.
        if (found == entities.end())
            continue;
        for (const std::int32_t nEdge : found->second->m_edges)
            m_edgeCandidates[nEdge].push_back(static_cast<int>(i));
    }
}

CBimCrossedTrays::~CBimCrossedTrays() = default;

void CBimCrossedTrays::MarkEdge(int nEdge, std::vector<int>& crossed) const
{
    const auto found = m_edgeCandidates.find(nEdge);
    if (found == m_edgeCandidates.end())
        return;
    crossed.insert(crossed.end(), found->second.begin(), found->second.end());
}

std::wstring CBimCrossedTrays::Of(const cad::Point3dArray& route) const
{
    // The candidates the route meets, not a flag for every candidate: a
    // route costs its own length, however many trays the drawing has.
    std::vector<int> crossed;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const int nFirst = m_topology.FindNode(route[i - 1], 0);
        const int nSecond = m_topology.FindNode(route[i], 0);
        // With points A, B, C and no node for B, neither A-B nor B-C is looked up.
        if (nFirst < 0 || nSecond < 0)
            continue;
        MarkEdge(m_topology.GetEdgeIndex(nFirst, nSecond), crossed);
        MarkEdge(m_topology.GetEdgeIndex(nSecond, nFirst), crossed);
    }
    // Several edges can add the same candidate, and unique drops only neighbouring repeats, so
    // sorting comes first: 2, 0, 2 becomes 0, 2.
    std::sort(crossed.begin(), crossed.end());
    crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
    std::vector<std::wstring> names;
    names.reserve(crossed.size());
    for (const int nCandidate : crossed)
        names.push_back(m_handles[static_cast<std::size_t>(nCandidate)]);
    return CStringUtil::Join(names, L",");
}
